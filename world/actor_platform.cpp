/*
 * Carries an actor along on a moving platform. SetPlatform stores the platform and its PosX, and
 * FollowPlatform adds to the rider what the platform has moved since. PlatformMove does the
 * rider's own walking first and then follows.
 */
#include <cmath>

#include "world/actor.h"

namespace mx {

void TActor::PlatformMove() {
  const float oldX = PosX, oldY = PosY, oldVelX = VelX;
  if (VelX > 0) {
    if (BlockedRight())
      StandPlatform(0);
    else
      PosX += VelX;
  } else if (VelX < 0) {
    if (BlockedLeft())
      StandPlatform(0);
    else
      PosX += VelX;
  }
  _CheckWalkMovement("PlatformMove", oldX, oldY, oldVelX);
  FollowPlatform();
}

void TActor::SetPlatform(TActor* platform) {
  if (!platform) return;
  Platform = platform;
  PlatformRefX = platform->PosX;
  // The platform's foot less its box height is its top: PosY 200 and BlockY 16 put the rider at
  // 184.
  PosY = platform->PosY - platform->BlockY;
}

void TActor::Ride(TActor* platform) {
  switch (Action) {
    case ACTION_DYING: return;
    case ACTION_WALK:
      Action = ACTION_WALK_PLATFORM;
      SetPlatform(platform);
      return;
    case ACTION_POGO: HitGround(); return;
    default:
      Action = ACTION_STAND_PLATFORM;
      SetPlatform(platform);
      return;
  }
}

void TActor::FollowPlatform() {
  const Ref<TActor> platform = Platform.Lock();
  // A platform that is gone leaves nothing to stand on.
  if (!platform) {
    if (PlatformRefX == 0)
      Stand();
    else
      StartFalling();
    return;
  }
  if (PlatformRefX != 0) {
    // The whole-pixel distances only pick the side to probe; the exact fraction is still added to
    // PosX.
    const int32_t dx = TruncPixel(double{platform->PosX} - PlatformRefX);
    const int32_t dy = TruncPixel(double{platform->PosY} - PosY - platform->BlockY);
    if ((dx > 0 && BlockedRight()) || (dx < 0 && BlockedLeft()))
      StandPlatform(0);
    else
      PosX += platform->PosX - PlatformRefX;
    // Updated even when a wall held the rider, so the missed distance is not made up later.
    PlatformRefX = platform->PosX;
    if (dy < 0 && BlockedUp())
      StartFalling();
    else if (dy > 0 && BlockedDown(0))
      Stand();
    else
      PosY = platform->PosY - platform->BlockY;
  } else {
    Stand();
  }
  if (std::fabs(platform->PosX - PosX) > platform->BlockX) StartFalling();
}

}  // namespace mx
