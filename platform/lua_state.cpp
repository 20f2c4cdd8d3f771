#include <new>
#include <stdexcept>

#include "platform/lua_internal.h"
#include "platform/system.h"
#include "platform/text.h"

namespace mx {

namespace {

struct TLuaBridge {
  lua_State* L = nullptr;
  uint64_t Generation = 0;
  bool CloseAtEnd = false;
  int BoxMeta = LUA_NOREF;  // the one metatable of every box
  int Boxes = LUA_NOREF;    // object address -> its box, weak values: one box per object
};

TLuaBridge g_Lua;

// The payload of a box. Its size and tag tell it from any other userdata (files, proxies)
// without a look at the metatable.
struct TBox {
  Ref<TObject> Object;
  const void* Tag;
};
const char kBoxTag = 0;

const void* const kTypeCacheKey = &kTypeCacheKey;

void PushRef(lua_State* L, int ref) { lua_rawgeti(L, LUA_REGISTRYINDEX, ref); }

int MethodThunk(lua_State* L) {
  auto* method = static_cast<const TMethod*>(lua_touserdata(L, lua_upvalueindex(1)));
  TObject* self = ToObject(L, 1);
  if (!self) {
    lua_pushfstring(L, "calling '%s' on bad self (%s expected, got %s)", method->Name().c_str(),
                    method->Owner().Name().c_str(), LuaTypeName(L, 1).c_str());
    return -1;
  }
  return CallMethod(L, *method, *self, 2);  // Invoke checks the class of self
}

// Fills a type's cache with what it has under an exact name: a method (as a function taking
// self), a field (light userdata) or false, and leaves that entry on the stack. Each box has its
// type's cache as environment, so later lookups need no search.
void ResolveMember(lua_State* L, const TTypeId& type, int cache, int key) {
  size_t len = 0;
  const char* s = lua_tolstring(L, key, &len);
  std::string_view name(s, len);
  lua_pushvalue(L, key);
  if (const TMethod* m = type.FindMethod(name, true)) {
    lua_pushlightuserdata(L, const_cast<TMethod*>(m));
    lua_pushcclosure(L, LuaEntry<MethodThunk>, 1);
  } else if (const TField* f = type.FindField(name, true)) {
    lua_pushlightuserdata(L, const_cast<TField*>(f));
  } else {
    lua_pushboolean(L, 0);
  }
  lua_pushvalue(L, -1);
  lua_insert(L, -3);
  lua_rawset(L, cache);
}

// The metamethods are reached only through the box metatable, which scripts cannot get at, so
// their first argument is a box. Leaves the member entry of its type for key 2 on the stack (nil
// for keys that are no names) and returns its object (null for a collected box).
TObject* LookUpMember(lua_State* L) {
  TObject* obj = static_cast<TBox*>(lua_touserdata(L, 1))->Object.Get();
  lua_getfenv(L, 1);
  int cache = lua_gettop(L);
  lua_pushvalue(L, 2);
  lua_rawget(L, cache);
  if (lua_type(L, -1) == LUA_TNIL) {
    lua_pop(L, 1);
    if (obj && lua_type(L, 2) == LUA_TSTRING) ResolveMember(L, obj->Type(), cache, 2);
    else lua_pushnil(L);
  }
  return obj;
}

// Kept to few calls into Lua: every method call from a script passes through here first.
int BoxIndex(lua_State* L) {
  lua_getfenv(L, 1);
  lua_pushvalue(L, 2);
  lua_rawget(L, 3);
  int t = lua_type(L, 4);
  if (t == LUA_TFUNCTION) return 1;
  TObject* obj = static_cast<TBox*>(lua_touserdata(L, 1))->Object.Get();
  if (t == LUA_TNIL) {
    lua_pop(L, 1);
    if (!obj || lua_type(L, 2) != LUA_TSTRING) return 0;
    ResolveMember(L, obj->Type(), 3, 2);
    t = lua_type(L, 4);
  }
  if (t == LUA_TLIGHTUSERDATA && obj) PushField(L, *static_cast<const TField*>(lua_touserdata(L, 4)), *obj);
  else if (t != LUA_TFUNCTION) lua_pushnil(L);
  return 1;
}

int SetField(lua_State* L, const TField& field, TObject& obj, int idx) {
  bool ok = false;
  switch (lua_type(L, idx)) {
    case LUA_TNIL:
      ok = field.Kind() == FieldKind::Object ? field.SetObject(obj, nullptr)
           : field.Kind() == FieldKind::String ? field.SetText(obj, "")
                                              : field.SetLong(obj, 0);
      break;
    case LUA_TBOOLEAN: ok = field.SetLong(obj, lua_toboolean(L, idx)); break;
    case LUA_TNUMBER:
      if (field.Kind() == FieldKind::String) {
        lua_pushvalue(L, idx);  // converted to text on a copy, in Lua's own number form
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        ok = field.SetText(obj, std::string_view(s, len));
        lua_pop(L, 1);
      } else {
        ok = field.SetDouble(obj, lua_tonumber(L, idx));
      }
      break;
    case LUA_TSTRING: {
      size_t len = 0;
      const char* s = lua_tolstring(L, idx, &len);
      ok = field.SetText(obj, std::string_view(s, len));
      break;
    }
    case LUA_TUSERDATA:
      if (TObject* value = ToObject(L, idx)) ok = field.SetObject(obj, Ref<TObject>(value));
      break;
  }
  if (ok) return 0;
  std::string message = "cannot set field '" + field.Name() + "' of " + obj.Type().Name() + " (" +
                        field.TypeName() + ") to " + LuaTypeName(L, idx);
  lua_pushlstring(L, message.data(), message.size());
  return -1;
}

int BoxNewIndex(lua_State* L) {
  TObject* obj = LookUpMember(L);
  if (!obj) {
    lua_pushstring(L, "bad object");
    return -1;
  }
  if (lua_islightuserdata(L, -1)) return SetField(L, *static_cast<const TField*>(lua_touserdata(L, -1)), *obj, 3);
  std::string key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : LuaTypeName(L, 2);
  std::string message = obj->Type().Name() + " has no field '" + key + "'";
  lua_pushlstring(L, message.data(), message.size());
  return -1;
}

int BoxGc(lua_State* L) {
  // Emptied rather than destroyed, so a box revived by another finalizer stays harmless.
  static_cast<TBox*>(lua_touserdata(L, 1))->Object = nullptr;
  return 0;
}

int BoxEq(lua_State* L) {
  lua_pushboolean(L, ToObject(L, 1) == ToObject(L, 2));
  return 1;
}

int BoxToString(lua_State* L) {
  TObject* obj = ToObject(L, 1);
  if (obj) lua_pushfstring(L, "%s: %p", obj->Type().Name().c_str(), static_cast<void*>(obj));
  else lua_pushstring(L, "released object");
  return 1;
}

// print through the program's standard output, which speaks UTF-8 to the console.
int Print(lua_State* L) {
  int n = lua_gettop(L);
  lua_getglobal(L, "tostring");
  int tostring = lua_gettop(L);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (int i = 1; i <= n; ++i) {
    lua_pushvalue(L, tostring);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    if (!lua_isstring(L, -1)) return luaL_error(L, "'tostring' must return a string to 'print'");
    if (i > 1) luaL_addchar(&b, '\t');
    luaL_addvalue(&b);
  }
  luaL_addchar(&b, '\n');
  luaL_pushresult(&b);
  size_t len = 0;
  const char* s = lua_tolstring(L, -1, &len);
  int r = LuaGuard(L, [&] {
    StdOut(std::string_view(s, len));
    return 0;
  });
  return r < 0 ? lua_error(L) : 0;
}

int Panic(lua_State* L) {
  const char* msg = lua_tostring(L, -1);
  StdErr(std::string("Lua panic: ") + (msg ? msg : "?") + "\n");
  return 0;
}

void ClearField(lua_State* L, const char* table, const char* name) {
  lua_getglobal(L, table);
  if (lua_istable(L, -1)) {
    lua_pushnil(L);
    lua_setfield(L, -2, name);
  }
  lua_pop(L, 1);
}

// Scripts come with game data: they keep the standard libraries but cannot start programs or
// load native code.
void RemoveUnsafeFunctions(lua_State* L) {
  ClearField(L, "os", "execute");
  ClearField(L, "io", "popen");
  ClearField(L, "package", "loadlib");
  lua_getglobal(L, "package");
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "loaders");
    if (lua_istable(L, -1)) {
      // preload and Lua files stay; the C library and C root searchers go
      for (int i = static_cast<int>(lua_objlen(L, -1)); i >= 3; --i) {
        lua_pushnil(L);
        lua_rawseti(L, -2, i);
      }
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
}

void MakeBoxMetatable(lua_State* L) {
  lua_newtable(L);
  lua_pushcfunction(L, LuaEntry<BoxIndex>);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, LuaEntry<BoxNewIndex>);
  lua_setfield(L, -2, "__newindex");
  lua_pushcfunction(L, BoxGc);
  lua_setfield(L, -2, "__gc");
  lua_pushcfunction(L, BoxEq);
  lua_setfield(L, -2, "__eq");
  lua_pushcfunction(L, BoxToString);
  lua_setfield(L, -2, "__tostring");
  lua_pushboolean(L, 0);  // getmetatable on a box gives false, not the metamethods
  lua_setfield(L, -2, "__metatable");
  g_Lua.BoxMeta = luaL_ref(L, LUA_REGISTRYINDEX);

  lua_newtable(L);
  lua_newtable(L);
  lua_pushstring(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  g_Lua.Boxes = luaL_ref(L, LUA_REGISTRYINDEX);

  lua_pushlightuserdata(L, const_cast<void*>(kTypeCacheKey));
  lua_newtable(L);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

void OpenLuaState() {
  lua_State* L = luaL_newstate();
  lua_atpanic(L, Panic);
  luaL_openlibs(L);
  RemoveUnsafeFunctions(L);
  lua_register(L, "print", Print);
  MakeBoxMetatable(L);
  g_Lua.L = L;
  ++g_Lua.Generation;
  if (!g_Lua.CloseAtEnd) {
    g_Lua.CloseAtEnd = true;
    AtEnd(CloseLuaState);
  }
}

// The cache table of a type, made on first use.
void PushTypeCache(lua_State* L, const TTypeId& type) {
  lua_pushlightuserdata(L, const_cast<void*>(kTypeCacheKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
  lua_pushlightuserdata(L, const_cast<TTypeId*>(&type));
  lua_rawget(L, -2);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlightuserdata(L, const_cast<TTypeId*>(&type));
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
  }
  lua_remove(L, -2);
}

// A method's arguments straight from the stack, from index `first` on.
class TLuaArgs final : public TArgs {
public:
  TLuaArgs(lua_State* L, int first, const TMethod& method) : L(L), _First(first), _Method(method) {}

  int64_t Long(size_t i) const override {
    int idx = _Index(i);
    int t = lua_type(L, idx);
    if (t == LUA_TNUMBER) return TruncToLong(lua_tonumber(L, idx));
    switch (t) {
      case LUA_TSTRING: return TextToLong(_String(idx));
      case LUA_TBOOLEAN: return lua_toboolean(L, idx);
      case LUA_TNIL:
      case LUA_TNONE: return 0;
      default: throw _Bad(i);
    }
  }
  double Double(size_t i) const override {
    int idx = _Index(i);
    if (lua_type(L, idx) == LUA_TNUMBER) return lua_tonumber(L, idx);
    if (lua_type(L, idx) == LUA_TSTRING) return TextToDouble(_String(idx));
    return static_cast<double>(Long(i));
  }
  float Float(size_t i) const override {
    int idx = _Index(i);
    if (lua_type(L, idx) == LUA_TSTRING) return TextToFloat(_String(idx));
    return static_cast<float>(Double(i));
  }
  std::string Text(size_t i) const override {
    int idx = _Index(i);
    switch (lua_type(L, idx)) {
      case LUA_TSTRING: return std::string(_String(idx));
      case LUA_TNUMBER: {
        lua_pushvalue(L, idx);  // converted on a copy, in Lua's own number form
        std::string text(_String(-1));
        lua_pop(L, 1);
        return text;
      }
      case LUA_TBOOLEAN: return lua_toboolean(L, idx) ? "1" : "0";
      case LUA_TNIL:
      case LUA_TNONE: return {};
      default: throw _Bad(i);
    }
  }
  TObject* Object(size_t i, const TTypeId& cls) const override {
    int idx = _Index(i);
    if (lua_isnoneornil(L, idx)) return nullptr;
    TObject* obj = ToObject(L, idx);
    if (!obj || !obj->Type().Extends(cls)) throw _Bad(i);
    return obj;
  }

private:
  int _Index(size_t i) const { return _First + static_cast<int>(i); }
  std::string_view _String(int idx) const {
    size_t len = 0;
    const char* s = lua_tolstring(L, idx, &len);
    return std::string_view(s, len);
  }
  std::invalid_argument _Bad(size_t i) const {
    return std::invalid_argument(BadArgument(_Method, i, LuaTypeName(L, _Index(i))));
  }

  lua_State* L;
  int _First;
  const TMethod& _Method;
};

void PushResult(lua_State* L, const TValue& v) {
  if (IsIntegerKind(v.Kind)) lua_pushnumber(L, static_cast<lua_Number>(v.Int));
  else if (IsRealKind(v.Kind)) lua_pushnumber(L, v.Real);
  else if (v.Kind == FieldKind::String) lua_pushlstring(L, v.Text.data(), v.Text.size());
  else PushObject(L, v.Object.Get());
}

}  // namespace

lua_State* LuaState() {
  if (!g_Lua.L) OpenLuaState();
  return g_Lua.L;
}

uint64_t LuaGeneration() { return g_Lua.Generation; }

void CloseLuaState() {
  lua_State* L = g_Lua.L;
  if (!L) return;
  // Forgotten first: script objects destroyed by the finalizers must not touch a closing state.
  g_Lua.L = nullptr;
  ++g_Lua.Generation;
  lua_close(L);
}

void CollectLuaGarbage() {
  if (g_Lua.L) lua_gc(g_Lua.L, LUA_GCCOLLECT, 0);
}

void PublishLuaGlobal(const std::string& name, const Ref<TObject>& obj) {
  lua_State* L = LuaState();
  lua_pushlstring(L, name.data(), name.size());
  PushObject(L, obj.Get());
  lua_rawset(L, LUA_GLOBALSINDEX);
}

void PushObject(lua_State* L, TObject* obj) {
  if (!obj) {
    lua_pushnil(L);
    return;
  }
  PushRef(L, g_Lua.Boxes);
  lua_pushlightuserdata(L, obj);
  lua_rawget(L, -2);
  if (!lua_isnil(L, -1)) {
    lua_remove(L, -2);
    return;
  }
  lua_pop(L, 1);
  void* box = lua_newuserdata(L, sizeof(TBox));
  new (box) TBox{Ref<TObject>(obj), &kBoxTag};
  PushRef(L, g_Lua.BoxMeta);
  lua_setmetatable(L, -2);
  PushTypeCache(L, obj->Type());
  lua_setfenv(L, -2);
  lua_pushlightuserdata(L, obj);
  lua_pushvalue(L, -2);
  lua_rawset(L, -4);
  lua_remove(L, -2);
}

TObject* ToObject(lua_State* L, int idx) {
  // Light userdata have no length, so they fail the size test as well.
  auto* box = static_cast<const TBox*>(lua_touserdata(L, idx));
  if (!box || lua_objlen(L, idx) != sizeof(TBox) || box->Tag != &kBoxTag) return nullptr;
  return box->Object.Get();
}

std::string LuaTypeName(lua_State* L, int idx) {
  if (TObject* obj = ToObject(L, idx)) return obj->Type().Name();
  return lua_typename(L, lua_type(L, idx));
}

void PushField(lua_State* L, const TField& field, const TObject& obj) {
  FieldKind k = field.Kind();
  if (IsIntegerKind(k)) lua_pushnumber(L, static_cast<lua_Number>(field.GetLong(obj)));
  else if (IsRealKind(k)) lua_pushnumber(L, field.GetDouble(obj));
  else if (k == FieldKind::String) {
    std::string s = field.GetText(obj);
    lua_pushlstring(L, s.data(), s.size());
  } else if (k == FieldKind::Object) {
    PushObject(L, field.GetObject(obj).Get());
  } else {
    lua_pushnil(L);
  }
}

int CallMethod(lua_State* L, const TMethod& method, TObject& self, int first) {
  TValue result = method.Invoke(self, TLuaArgs(L, first, method));
  if (result.Kind == FieldKind::Other) return 0;
  PushResult(L, result);
  return 1;
}

void PrintLuaError(lua_State* L, int idx) {
  const char* msg = lua_tostring(L, idx);
  std::string text = msg ? msg : "(error object is a " + std::string(luaL_typename(L, idx)) + " value)";
  StdOut("ERROR\n" + text + "\n");
}

}  // namespace mx
