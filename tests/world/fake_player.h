#pragma once
// A current player that the tests place by hand and that counts its extra-life sounds, and the
// game constants at their defaults for the length of a test.
#include "core/global_consts.h"
#include "world/current_player.h"

namespace mx::test {

class TFakePlayer : public TCurrentPlayer {
public:
  TFakePlayer() { SetCurrentPlayer(this); }
  TPlayerPlace Place() const override { return At; }
  void PlayLifeSound() override { ++LifeSounds; }

  TPlayerPlace At;
  int LifeSounds = 0;
};

class TConstsScope {
public:
  TConstsScope() : _Saved(GlobalConsts) { GlobalConsts = New<TGlobalConsts>(); }
  ~TConstsScope() { GlobalConsts = _Saved; }
  TConstsScope(const TConstsScope&) = delete;
  TGlobalConsts* operator->() const { return GlobalConsts.Get(); }

private:
  Ref<TGlobalConsts> _Saved;
};

}  // namespace mx::test
