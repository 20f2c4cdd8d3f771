#pragma once
// Small registered classes shared by the type-registry and Lua-bridge tests: one field of every
// kind, a shadowed field, an override, an abstract class.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/lua_bridge.h"
#include "platform/type_id.h"

namespace mx::test {

class TTestThing : public TObject {
  MX_TYPE(TTestThing, TObject)
public:
  uint8_t Flag = 1;
  uint16_t Count = 2;
  int32_t X = 3;
  int64_t Big = 4;
  float PosX = 0.5f;
  double Buffer = 0.25;
  std::string PicFile = "slug";
  Ref<TTestThing> Target;
  WeakRef<TTestThing> Owner;
  std::vector<int32_t> Frames;
  std::shared_ptr<std::vector<int32_t>> Cells = std::make_shared<std::vector<int32_t>>();

  virtual int32_t Speak(int32_t times) { return times; }
  std::string Greet(const std::string& who, float f) const { return who + "/" + std::to_string(f); }
  void Hit(Ref<TTestThing> other) { Target = other; }
  bool IsNear(TTestThing* other) { return other && other->X == X; }
  TTestThing* GetTarget() { return Target.Get(); }
  uint8_t Wide(uint8_t b, uint16_t s, int64_t l, double d) { return static_cast<uint8_t>(b + s + l + static_cast<int64_t>(d)); }
};

class TTestEnemy : public TTestThing {
  MX_TYPE(TTestEnemy, TTestThing)
public:
  TTestEnemy() { TTestThing::X = 30; }
  int32_t X = 31;  // repeats the base's name, as some enemies repeat Speed
  uint8_t Health = 5;

  int32_t Speak(int32_t times) override { return times * 10; }
  void Die() { throw std::runtime_error("no map for the dying enemy"); }
};

class TTestItem : public TTestThing {
  MX_TYPE(TTestItem, TTestThing)
};

// Holds a script object and runs it from C++, as a scripted actor does from its Update.
class TTestScripted : public TTestThing {
  MX_TYPE(TTestScripted, TTestThing)
public:
  Ref<TLuaObject> Script;
  std::string RunScript(const std::string& name) {
    TLuaResult r = Script ? Script->Call(name) : TLuaResult{};
    return (r.Ok ? "ok:" : "failed:") + r.Text;
  }
};

class TTestShape : public TObject {
  MX_TYPE(TTestShape, TObject)
public:
  virtual int32_t Area() const = 0;
};

class TTestCircle : public TTestShape {
  MX_TYPE(TTestCircle, TTestShape)
public:
  int32_t Area() const override { return 3; }
};

// Registers the classes above in declaration order.
void RegisterTestTypes();

}  // namespace mx::test
