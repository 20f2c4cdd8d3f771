#pragma once
// Shared inside the Lua bridge only. Lua is built as C: an error is a longjmp, which must never
// pass a live C++ object. Every C function does its C++ work inside LuaGuard and raises only after
// that scope has closed.
#include <lua.hpp>

#include <cstdint>
#include <exception>
#include <string>

#include "platform/lua_bridge.h"
#include "platform/type_id.h"

namespace mx {

// The one state (opened on first use) and the number of states opened so far.
lua_State* LuaState();
uint64_t LuaGeneration();

// A box is a full userdata holding a Ref; null objects are pushed as nil.
void PushObject(lua_State* L, TObject* obj);
// The object of a box at idx, or null for anything else (or a box already collected).
TObject* ToObject(lua_State* L, int idx);
// The value's type in Lua's words, or the class name for a box.
std::string LuaTypeName(lua_State* L, int idx);

// Calls a method with the Lua arguments from `first` on and pushes its result (none for void);
// returns the number of results. Throws for bad arguments, as the method itself may.
int CallMethod(lua_State* L, const TMethod& method, TObject& self, int first);
// Pushes a field's value (nil for "other" fields).
void PushField(lua_State* L, const TField& field, const TObject& obj);

// Prints a script error as the bridge reports it: "ERROR", the message.
void PrintLuaError(lua_State* L, int idx);

// Runs fn, which returns a result count or -1 with a message pushed; turns C++ exceptions into
// that message. The caller raises the error after this returns.
template <class F>
int LuaGuard(lua_State* L, F&& fn) noexcept {
  try {
    return fn();
  } catch (const std::exception& e) {
    lua_pushstring(L, e.what());
  } catch (...) {
    lua_pushstring(L, "unknown C++ exception");
  }
  return -1;
}

// The lua_CFunction form: raises the pushed message once every C++ scope has closed.
template <int (*Body)(lua_State*)>
int LuaEntry(lua_State* L) {
  int n = LuaGuard(L, [L] { return Body(L); });
  if (n < 0) return lua_error(L);
  return n;
}

}  // namespace mx
