#pragma once
// Level objects made by actor type name: a class of the program or a section of the merged
// "actors.ini", whose "Type" names the type it extends and whose keys set fields by name; the
// function of "Scripts/actors.lua" named after the type may then adjust the new object.
#include <string>
#include <vector>

#include "world/level_object.h"

namespace mx {

// None (and a log line) when the type is unknown, is no level object or its "Type" chain loops.
// Callers pass no visited list; the recursion along the chain does.
Ref<TLevelObject> CreateActor(const std::string& name, std::vector<std::string>* visited = nullptr);

// Forgets the actors.ini read and the actors script object, so the next creation reads both
// again; for a fresh set of data paths (the tests).
void ResetActorFactory();

}  // namespace mx
