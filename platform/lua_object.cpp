/*
 * Compiles a script's source once to bytecode, then loads that chunk afresh for each script object
 * and runs it with a table of its own as globals. Reads the table cannot answer go through
 * EnvIndex to the host, then to the state's globals. A registry reference keeps the table alive
 * and is valid only with the generation stored beside it. Create and Call leave the Lua stack at
 * the height they found, on failure too.
 */
#include "platform/lua_internal.h"
#include "platform/system.h"

namespace mx {

const TTypeId& TLuaClass::StaticType() {
  static const TTypeId& type = DefineType<TLuaClass>();
  return type;
}

const TTypeId& TLuaObject::StaticType() {
  static const TTypeId& type = DefineType<TLuaObject>();
  return type;
}

namespace {

// Upvalues of the environment's lookup and of the host methods it hands out.
constexpr int kHost = 1;
constexpr int kCache = 2;
constexpr int kEnv = 3;

// A host method called bare (Stand()) or through self (self:Stand()): it runs on the host.
// Upvalues: the method, the host's box, the environment.
int BoundThunk(lua_State* L) {
  auto* method = static_cast<const TMethod*>(lua_touserdata(L, lua_upvalueindex(1)));
  TObject* host = ToObject(L, lua_upvalueindex(2));
  if (!host) {
    lua_pushstring(L, "the host object has been released");
    return -1;
  }
  // self:Stand(5) passes the environment as argument 1, so the real arguments start at 2; Stand(5)
  // has 5 at index 1.
  int first = lua_rawequal(L, 1, lua_upvalueindex(3)) ? 2 : 1;
  return CallMethod(L, *method, *host, first);
}

// Pushes what the host has under key 2: a bound method or a field's value; 0 when it has nothing.
int HostMember(lua_State* L) {
  // A cache entry is a bound closure, a field descriptor or false for a known miss; nil means the
  // name was not looked up yet. Fields cache the descriptor, not the value, so each read sees the
  // host's current state.
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(kCache));
  TObject* host = ToObject(L, lua_upvalueindex(kHost));
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    size_t len = 0;
    const char* s = lua_tolstring(L, 2, &len);
    std::string_view name(s, len);
    lua_pushvalue(L, 2);
    if (const TMethod* m = host ? host->Type().FindMethod(name, true) : nullptr) {
      lua_pushlightuserdata(L, const_cast<TMethod*>(m));
      lua_pushvalue(L, lua_upvalueindex(kHost));
      lua_pushvalue(L, lua_upvalueindex(kEnv));
      lua_pushcclosure(L, LuaEntry<BoundThunk>, 3);
    } else if (const TField* f = host ? host->Type().FindField(name, true) : nullptr) {
      lua_pushlightuserdata(L, const_cast<TField*>(f));
    } else {
      lua_pushboolean(L, 0);
    }
    // Leaves one copy of the entry below the key and value that rawset pops.
    lua_pushvalue(L, -1);
    lua_insert(L, -3);
    lua_rawset(L, lua_upvalueindex(kCache));
  }
  if (lua_isfunction(L, -1)) return 1;
  if (host && lua_islightuserdata(L, -1)) {
    auto* field = static_cast<const TField*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    PushField(L, *field, *host);
    return 1;
  }
  lua_pop(L, 1);
  return 0;
}

// __index of an environment: the host's members, then the globals.
int EnvIndex(lua_State* L) {
  if (lua_type(L, 2) == LUA_TSTRING) {
    int n = LuaGuard(L, [L] { return HostMember(L); });
    if (n < 0) return lua_error(L);
    // A host field whose value is nil still counts as found and hides a global of the same name.
    if (n > 0) return 1;
  }
  // No C++ object lives here, so a metamethod of the globals may raise.
  lua_pushvalue(L, 2);
  lua_gettable(L, LUA_GLOBALSINDEX);
  return 1;
}

// lua_dump may call this several times, so pieces are appended. A nonzero return stops the dump
// and keeps the exception out of Lua's C frames.
int WriteChunk(lua_State*, const void* p, size_t size, void* ud) {
  try {
    static_cast<std::string*>(ud)->append(static_cast<const char*>(p), size);
    return 0;
  } catch (...) {
    return 1;
  }
}

void PushArgument(lua_State* L, const TLuaValue& v) {
  lua_checkstack(L, 4);
  if (const double* n = std::get_if<double>(&v.Value)) lua_pushnumber(L, *n);
  else if (const std::string* s = std::get_if<std::string>(&v.Value)) lua_pushlstring(L, s->data(), s->size());
  else if (const Ref<TObject>* o = std::get_if<Ref<TObject>>(&v.Value)) PushObject(L, o->Get());
  else if (const auto* items = std::get_if<std::vector<TLuaValue>>(&v.Value)) {
    // Three items get keys 0, 1 and 2; the one hash slot is for key 0, which lies outside Lua's
    // array part.
    lua_createtable(L, static_cast<int>(items->size()), 1);
    for (size_t i = 0; i < items->size(); ++i) {
      PushArgument(L, (*items)[i]);
      lua_rawseti(L, -2, static_cast<int>(i));
    }
  } else {
    lua_pushnil(L);
  }
}

}  // namespace

bool TLuaClass::_Compile() {
  // A failed compile leaves _Code empty, so the next Create tries again and prints the error
  // again.
  if (!_Code.empty()) return true;
  lua_State* L = LuaState();
  const std::string& name = _ChunkName.empty() ? _Source : _ChunkName;
  if (luaL_loadbuffer(L, _Source.data(), _Source.size(), name.c_str()) != 0) {
    const char* msg = lua_tostring(L, -1);
    StdOut("Error loading script :\n" + std::string(msg ? msg : "") + "\n");
    lua_pop(L, 1);
    return false;
  }
  std::string code;
  bool dumped = lua_dump(L, WriteChunk, &code) == 0;
  lua_pop(L, 1);
  if (dumped) _Code = std::move(code);
  return dumped;
}

Ref<TLuaObject> TLuaObject::Create(const Ref<TLuaClass>& cls, const Ref<TObject>& host) {
  if (!cls || !cls->_Compile()) return nullptr;
  lua_State* L = LuaState();
  int top = lua_gettop(L);
  // A fresh load gives each object its own function, so setting its environment does not affect
  // other instances.
  if (luaL_loadbuffer(L, cls->_Code.data(), cls->_Code.size(), "=script") != 0) {
    PrintLuaError(L, -1);
    lua_settop(L, top);
    return nullptr;
  }
  int chunk = lua_gettop(L);
  Ref<TObject> super = host ? host : New<TObject>();

  lua_newtable(L);
  int env = lua_gettop(L);
  lua_pushvalue(L, env);
  lua_setfield(L, env, "self");
  PushObject(L, super.Get());
  lua_setfield(L, env, "super");
  // The closure's upvalues must follow the order of kHost, kCache and kEnv. The cache belongs to
  // this environment because its bound methods carry this host and environment.
  lua_newtable(L);
  PushObject(L, super.Get());
  lua_newtable(L);
  lua_pushvalue(L, env);
  lua_pushcclosure(L, EnvIndex, 3);
  lua_setfield(L, -2, "__index");
  // Only reads are redirected: assigning a bare name stores it in the environment, where it hides
  // a host member of that name.
  lua_setmetatable(L, env);
  lua_pushvalue(L, env);
  // Must precede the run, since functions the chunk defines inherit its environment.
  lua_setfenv(L, chunk);

  lua_pushvalue(L, chunk);
  if (lua_pcall(L, 0, 0, 0) != 0) {
    PrintLuaError(L, -1);
    lua_settop(L, top);
    return nullptr;
  }
  Ref<TLuaObject> obj = New<TLuaObject>();
  lua_pushvalue(L, env);
  obj->_Env = luaL_ref(L, LUA_REGISTRYINDEX);
  obj->_Generation = LuaGeneration();
  lua_settop(L, top);
  return obj;
}

TLuaObject::~TLuaObject() { Free(); }

void TLuaObject::Free() {
  // After a close the number may refer to another value in a newer state, so a stale reference is
  // only forgotten.
  if (_Env >= 0 && _Generation == LuaGeneration()) luaL_unref(LuaState(), LUA_REGISTRYINDEX, _Env);
  _Env = -1;
}

TLuaResult TLuaObject::Call(std::string_view name, std::span<const TLuaValue> args) {
  // A freed object or closed state gives the same result as a missing function: Ok with empty
  // text.
  if (_Env < 0 || _Generation != LuaGeneration()) return {};
  lua_State* L = LuaState();
  int top = lua_gettop(L);
  lua_checkstack(L, static_cast<int>(args.size()) + 4);
  lua_rawgeti(L, LUA_REGISTRYINDEX, _Env);
  lua_pushlstring(L, name.data(), name.size());
  lua_rawget(L, -2);  // the script's own function only, never the host's
  if (!lua_isfunction(L, -1)) {
    lua_settop(L, top);
    return {};
  }
  for (const TLuaValue& a : args) PushArgument(L, a);
  TLuaResult r;
  if (lua_pcall(L, static_cast<int>(args.size()), 1, 0) != 0) {
    PrintLuaError(L, -1);
    r.Ok = false;
  } else if (lua_type(L, -1) == LUA_TNUMBER || lua_type(L, -1) == LUA_TSTRING) {
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    // Copied before the stack is reset, as Lua owns the characters; a returned 3 becomes "3",
    // while nil, booleans and tables leave Text empty.
    r.Text.assign(s, len);
  }
  lua_settop(L, top);
  return r;
}

}  // namespace mx
