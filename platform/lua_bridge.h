#pragma once
// The Lua 5.1 object bridge: one state for the run, script classes and script objects, program
// objects published as globals. Scripts reach every registered field and method by name (exact
// case); errors inside scripts are printed on standard output and reported by return value.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/object.h"

namespace mx {

// An argument for a script function: nothing, a number, a text, an object, or an array (a table
// keyed from 0).
struct TLuaValue {
  std::variant<std::monostate, double, std::string, Ref<TObject>, std::vector<TLuaValue>> Value;

  TLuaValue() = default;
  template <class N>
    requires std::is_arithmetic_v<N>
  TLuaValue(N v) : Value(static_cast<double>(v)) {}
  TLuaValue(std::string v) : Value(std::move(v)) {}
  TLuaValue(const char* v) : Value(std::string(v)) {}
  template <class T>
  TLuaValue(const Ref<T>& v) : Value(Ref<TObject>(v.Get())) {}
  template <class T>
  TLuaValue(const std::vector<T>& items) : Value(std::vector<TLuaValue>(items.begin(), items.end())) {}
};

struct TLuaResult {
  bool Ok = true;    // false when the function raised an error (already printed)
  std::string Text;  // the first result when it is a number or a text, else empty
};

// Publishes an object as a global of the state; the global keeps it alive. Null clears it.
void PublishLuaGlobal(const std::string& name, const Ref<TObject>& obj);
// Closes the state, releasing every object that only scripts held; the next use opens a fresh
// one. Runs by itself at program end, before the services that objects may still reach.
void CloseLuaState();
// A full collection: boxes that scripts dropped release their objects now.
void CollectLuaGarbage();

// The source text of one script, compiled when its first object is made.
class TLuaClass : public TObject {
  MX_TYPE(TLuaClass, TObject)
public:
  TLuaClass() = default;
  // chunkName names the script in Lua's messages; empty uses the source, as Lua does.
  explicit TLuaClass(std::string source, std::string chunkName = {})
      : _Source(std::move(source)), _ChunkName(std::move(chunkName)) {}
  const std::string& Source() const { return _Source; }

private:
  friend class TLuaObject;
  bool _Compile();

  std::string _Source;
  std::string _ChunkName;
  std::string _Code;  // the compiled chunk, loaded again for each object
};

// One instance of a script class. Its environment holds the script's own globals, "self" (the
// environment) and "super" (the host, or a neutral placeholder); names it lacks are looked up on
// the host, then among the globals. The environment holds the host alive: an owner that the
// script object also names as host must call Free to break that cycle.
class TLuaObject : public TObject {
  MX_TYPE(TLuaObject, TObject)
public:
  TLuaObject() = default;
  ~TLuaObject() override;

  // Runs the class's top-level code once in a fresh environment. Null when the source does not
  // compile ("Error loading script :" and the message are printed) or the top-level code fails
  // ("ERROR" and the message).
  static Ref<TLuaObject> Create(const Ref<TLuaClass>& cls, const Ref<TObject>& host);

  // Calls the environment's own function of that name (never one of the host's). A missing
  // function is no error and gives no result; an error inside prints "ERROR" and the message.
  TLuaResult Call(std::string_view name, std::span<const TLuaValue> args = {});
  TLuaResult Call(std::string_view name, std::initializer_list<TLuaValue> args) {
    return Call(name, std::span<const TLuaValue>(args.begin(), args.size()));
  }

  // Drops the environment and with it the hold on the host.
  void Free();

private:
  int _Env = -1;  // registry reference of the environment
  uint64_t _Generation = 0;  // of the state it lives in
};

}  // namespace mx
