/*
 * Gives tests level objects they can create, either with empty steps or with steps that append to
 * a log which several objects can share, so that the order of calls across objects can be
 * compared.
 */
#pragma once
// Concrete level objects for the tests: each records what its virtual steps were asked to do.
#include <functional>
#include <string>
#include <vector>

#include "world/actor.h"

namespace mx::test {

class TProbeObject : public TLevelObject {
public:
  void LoadSounds() override {}
  void LoadSprites() override {}
  void CheckCollisions() override {
    // Calls must be set before any step runs. Logging before the callback keeps entries that the
    // callback causes behind this one.
    Calls->push_back(Name + ".collide");
    if (OnCollide) OnCollide(*this);
  }
  void Update() override {
    Calls->push_back(Name + ".update");
    if (OnUpdate) OnUpdate(*this);
  }
  void _AIStep() override { Calls->push_back(Name + ".act"); }
  void Free() override {
    TLevelObject::Free();
    Calls->push_back(Name + ".free");
  }

  std::string Name;
  std::vector<std::string>* Calls = nullptr;
  std::function<void(TProbeObject&)> OnCollide, OnUpdate;
};

class TTestPhysics : public TPhysicsObject {
public:
  void LoadSounds() override {}
  void Update() override {}
};

class TTestActor : public TActor {
public:
  void LoadSounds() override {}
  void PlaySnd(Ref<TSound>) override {}
  void TakeDamage(int32_t) override {}
};

}  // namespace mx::test
