#pragma once
// Scripts of a game: "Scripts/<name>.lua" in the data paths, made into script objects bound to a
// host and called by function name. Failures are printed by the Lua bridge, logged here, and give
// empty results.
#include <string>

#include "platform/lua_bridge.h"
#include "platform/stream.h"
#include "world/norix_wrapper.h"

namespace mx {

extern Ref<TNorixWrapper> Norix;

// Makes the one service object; at start-up, after the input handler.
void InitScriptBridge();
// Publishes "SoundMan", "Renderer", "ResMan", "Config" and "Norix" as Lua globals.
void RegisterScriptGlobals();

std::string GetScriptPath(const std::string& name);
// False also for a name that would lead out of the scripts folder.
bool ScriptExists(const std::string& name);
// The script's source; a missing script gives an empty one.
Ref<TLuaClass> LoadScriptClass(const std::string& name);
// None (and a log line) when the script does not compile or its top-level code fails.
Ref<TLuaObject> CreateScriptObject(const std::string& name, const Ref<TObject>& host);
// The function's result as text; empty for no script, no function, an error or no text result.
std::string RunScriptFunction(const std::string& name, const std::string& function);
// The same for a script read from a file path or an open stream.
std::string RunScriptStream(const TStreamSource& source, const std::string& function);

}  // namespace mx
