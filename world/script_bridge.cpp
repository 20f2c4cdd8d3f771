/*
 * Turns a script name, a path or an open stream into Lua source, the source into a script class,
 * and the class into an object on which a function is called by name. Scripts asked for by name go
 * through LoadScriptClass, while RunScriptStream builds its class directly from the text it read.
 * InitScriptBridge makes the Norix object that RegisterScriptGlobals hands to Lua, so it has to
 * run first.
 */
#include "world/script_bridge.h"

#include "core/global_consts.h"
#include "core/log.h"
#include "core/path_manager.h"
#include "media/renderer.h"
#include "media/resource_manager.h"
#include "media/sound_manager.h"

namespace mx {

Ref<TNorixWrapper> Norix;

namespace {

// Script names come from levels, actors.ini and queued commands: a ".." step would reach files
// outside the game's scripts.
bool SafeScriptName(const std::string& name) { return !HasParentStep(name); }

// Every line followed by "\n", as the scripts' line numbers expect; CRs are dropped.
std::string ReadScriptText(TStream& stream) {
  std::string text;
  while (stream.BytesLeft() > 0) {
    text += stream.ReadLine();
    text += '\n';
  }
  return text;
}

}  // namespace

void InitScriptBridge() { Norix = New<TNorixWrapper>(); }

void RegisterScriptGlobals() {
  PublishLuaGlobal("SoundMan", SoundMan);
  PublishLuaGlobal("Renderer", Renderer);
  PublishLuaGlobal("ResMan", ResMan);
  PublishLuaGlobal("Config", GlobalConsts);
  PublishLuaGlobal("Norix", Norix);
}

std::string GetScriptPath(const std::string& name) { return "Scripts/" + name + ".lua"; }

bool ScriptExists(const std::string& name) {
  return SafeScriptName(name) && PathManager.DataFileExists(GetScriptPath(name)) != 0;
}

// The source stays empty when the name is refused, the file is absent or it cannot be opened; a
// class is made from it all the same.
Ref<TLuaClass> LoadScriptClass(const std::string& name) {
  const std::string path = GetScriptPath(name);
  std::string source;
  // Asked first, so that a game without the optional script logs nothing.
  if (ScriptExists(name))
    if (Ref<TStream> stream = PathManager.ReadDataFile(path)) source = ReadScriptText(*stream);
  return New<TLuaClass>(std::move(source), "@" + path);
}

Ref<TLuaObject> CreateScriptObject(const std::string& name, const Ref<TObject>& host) {
  Ref<TLuaObject> obj = TLuaObject::Create(LoadScriptClass(name), host);
  if (!obj) LogLine("ERROR :: cannot run lua script \"" + name + "\" (see console output)");
  return obj;
}

std::string RunScriptFunction(const std::string& name, const std::string& function) {
  // No host is bound here, and without an object the call is skipped.
  const Ref<TLuaObject> obj = CreateScriptObject(name, nullptr);
  return obj ? obj->Call(function).Text : std::string();
}

std::string RunScriptStream(const TStreamSource& source, const std::string& function) {
  const Ref<TStream> stream = ReadStream(source);
  if (!stream) return {};
  std::string text = ReadScriptText(*stream);
  stream->Close();
  // Lua takes a chunk name that starts with "@" as a file name in its messages; a stream handed in
  // by the caller has no path to show.
  const std::string chunkName = source.Stream ? std::string() : "@" + source.Path;
  const Ref<TLuaObject> obj = TLuaObject::Create(New<TLuaClass>(std::move(text), chunkName), nullptr);
  if (!obj) {
    LogLine("ERROR :: cannot run lua script (see console output)");
    return {};
  }
  return obj->Call(function).Text;
}

}  // namespace mx
