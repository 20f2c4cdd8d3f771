#pragma once
// Objects stored whole in save games and demos: the class name, then every number and text field
// by name, so a class that changed since the file was written still reads (mismatches are logged
// and converted or skipped). Lists keep the links between their objects as serial numbers.
#include "platform/object.h"
#include "platform/stream.h"
#include "world/object_list.h"

namespace mx {

// Nothing when the stream or the object is none.
void WriteSerializedObject(TStream* stream, const TObject* object);
// None for an empty class name, an unknown or abstract class, or a record the stream cuts short.
Ref<TObject> ReadSerializedObject(TStream& stream);

// Numbers the list's objects 1, 2, 3, ... in list order and writes them with their links.
void WriteLevelObjects(TStream& stream, TObjectList& list);
// The objects read, in order, links between them restored; they still need Init and their
// sounds and sprites. Reading stops at a record the stream cuts short.
Ref<TObjectList> ReadLevelObjects(TStream& stream);

// A new object of the same class with the same field values; objects and arrays are shared. The
// copy is in no list (a list link never copies). None for none or a class that cannot be created.
Ref<TObject> CloneObject(const TObject* object);

}  // namespace mx
