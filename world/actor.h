#pragma once
// The physics object that acts: an action state, a facing direction with one block of sprite
// frames per direction, walking with one-pixel slope steps, falling and landing, riding moving
// platforms, edge and pole tests and un-sticking.
#include <cstdint>

#include "platform/audio/sound.h"
#include "world/actor_codes.h"
#include "world/physics_object.h"

namespace mx {

class TActor : public TPhysicsObject {
  MX_TYPE(TActor, TPhysicsObject)

public:
  int32_t Action = ACTION_STAND;
  int32_t Direction = DIR_RIGHT;
  int32_t Do = 0;  // a free state value for subclasses
  // Frames per direction in the strip; 0: one block for all directions.
  int32_t Anims = 0;
  float Speed = 0;
  // The moving platform the actor stands on; it is another object of the list.
  WeakRef<TActor> Platform;
  // The platform's PosX at the last platform step; 0: not following.
  float PlatformRefX = 0;

  void SetDirection(int32_t direction) override;
  int32_t GetImageIndex() override;
  void Update() override;
  void HitCeiling() override;
  void HitGround() override;
  int32_t HitWall() override;

  virtual void SetVelocity(float speed);
  virtual void PlaySnd(Ref<TSound> sound) = 0;
  virtual void TakeDamage(int32_t amount) = 0;
  // The whole-pixel position and the camera's, combined: reproducible, and 0 for n of 0.
  virtual int32_t MyRandom(int32_t n);
  virtual void Stand();
  virtual void StandPlatform(uint8_t follow);
  virtual void StartFalling();
  // Onto the nearest floor within one tile height, downward first at each distance.
  virtual void PlaceOnGround();
  virtual void PlaceOnGround1();
  virtual bool IsAtEdge(int32_t direction);
  virtual float WalkAdjustY();
  virtual bool CanWalkLeft();
  virtual bool CanWalkRight();
  virtual void GroundMove();
  virtual void PlatformMove();
  virtual void Walk();
  virtual void StopWalk();
  virtual void WalkPlatform();
  virtual void FollowPlatform();
  virtual void SetPlatform(TActor* platform);
  virtual void Ride(TActor* platform);
  virtual void Land();
  virtual void FixAirBlocks();
  virtual void Jump();
  virtual bool IsOverPole(int32_t offset);

private:
  // The longest way a search for a surface may go: the map's height in pixels and a tile more.
  int32_t _VerticalReach() const;
  int32_t _HorizontalReach() const;
  // FixAirBlocks' way out for one pair of directions, from the current position.
  void _WalkOut(float dx, float dy);
  void _CheckWalkMovement(const char* routine, float oldX, float oldY, float oldVelX);
};

}  // namespace mx
