#pragma once
// The base of every actor the player steers, the hero of a level and the world-map walkers: a
// checkpoint to return to after a death, the player's own shots in flight, the margins that keep
// the camera around the player, and bonus sounds. It is the current player that the camera and
// the game state see.
#include <cstdint>

#include "world/actor.h"
#include "world/current_player.h"
#include "world/shot_list.h"

namespace mx {

class TPlayer : public TActor, public TCurrentPlayer {
  MX_TYPE(TPlayer, TActor)

public:
  // Whether jump was held in the previous tick, to tell a new press from a held one.
  uint8_t JumpKeyWasDown = 0;
  // The distance the camera keeps between the player and the sides of the view.
  int32_t CamMinScrollX = 130;
  int32_t CamMinScrollY = 32;
  uint8_t PassedCheckpoint = 0;
  // The respawn foot pixel.
  int32_t CheckpointX = 0;
  int32_t CheckpointY = 0;
  // None until the first shot or the first enemy that asks for the shots.
  Ref<TShotList> ShotList;
  Ref<TSound> GetLifeSound;  // loaded by the subclasses

  void PlaySnd(Ref<TSound> sound) override;
  void Update() override;

  // Whether the player has died and the death sequence is over.
  virtual bool IsDead() = 0;
  // One tick of input; pogo and fire are new presses, the others held.
  virtual void ActOnInput(int32_t right, int32_t left, int32_t up, int32_t down, int32_t jump, int32_t pogo,
                          int32_t fire) = 0;
  // The priority is taken and not used.
  virtual void PlayBonusSnd(Ref<TSound> sound, uint8_t priority);
  virtual void ReturnToCheckpoint();
  virtual void CreateShotList(int32_t log);
  virtual void ScrollCamera();
  virtual bool CanLandOnPlatform(TActor* platform);

  TPlayerPlace Place() const override;
  void PlayLifeSound() override;
};

}  // namespace mx
