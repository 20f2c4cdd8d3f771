/*
 * Moves a physics object through the air by one tick, a pixel at a time, so that it cannot jump
 * over a thin wall. AirMove adds the speed to the move buffers, splits what they owe into small
 * steps and asks the Blocked probes before each pixel. Whole pixels are taken off the buffers as
 * they are done, and the fraction waits there for the next tick. After each pixel the slope
 * helpers push the box out of ground or ceiling it has entered.
 */
#include <algorithm>
#include <cmath>

#include "core/global_consts.h"
#include "platform/text.h"
#include "world/physics_object.h"

namespace mx {

namespace {

// The step count is a byte; a tick that owes more than 255 pixels takes 255 steps and leaves
// the rest in the buffers, where a wrapped count of 0 would divide by zero.
constexpr double MAX_STEPS = 255.0;

}  // namespace

void TPhysicsObject::_FollowSlopeVertically() {
  // The box's own top row is inside a block, so it gives way downward, unless the floor is in the
  // way.
  if (InBlockUp() && !BlockedDown(0)) PosY += 1;
  // The foot pixel is inside a block: rising one pixel for each pixel walked is how the object
  // climbs a slope.
  if (InBlockDown() && !BlockedUp()) PosY -= 1;
}

// The same after a vertical pixel: the object slides sideways off a slanted surface when the other
// side is free.
void TPhysicsObject::_FollowSlopeHorizontally() {
  if (InBlockLeft() && !BlockedRight()) PosX += 1;
  if (InBlockRight() && !BlockedLeft()) PosX -= 1;
}

void TPhysicsObject::AirMove(uint8_t applyGravity, uint8_t clampFallSpeed) {
  if (applyGravity) VelY += Gravity;
  // Y grows downward, so the minimum limits falling only; an upward speed is negative and passes
  // unchanged.
  if (clampFallSpeed) VelY = std::min(VelY, GlobalConsts->PH_MAX_FALL_SPEED);
  MoveBufferX += VelX;
  MoveBufferY += VelY;

  const double owed = std::max(std::fabs(MoveBufferX), std::fabs(MoveBufferY));
  // One more than the whole pixels owed keeps a step below one pixel and the count above zero.
  // With 3.5 owed there are 4 steps of 0.875; three pixels are done and 0.5 stays in the buffer.
  const double steps = std::trunc(owed) + 1.0;
  const int32_t n = steps < MAX_STEPS ? static_cast<int32_t>(steps) : static_cast<int32_t>(MAX_STEPS);
  double stepX = MoveBufferX / n;
  const double stepY = MoveBufferY / n;
  // Saved for the check at the end, because the Hit methods may clear the speed on the way.
  const float oldX = PosX, oldY = PosY, oldVelX = VelX, oldVelY = VelY;
  double px = 0, py = 0;

  // The additional pass with i equal to n takes the remainder straight from the buffers, which
  // catches a pixel that rounding in the repeated sums left just short of 1.
  for (int32_t i = 0; i <= n; ++i) {
    if (i < n) {
      px += stepX;
      py += stepY;
    } else {
      px = MoveBufferX;
      py = MoveBufferY;
    }
    if (px >= 1) {
      if (BlockedRight()) {
        // The fraction is dropped so that the object rests on a whole pixel against the wall. Only
        // the horizontal part ends here: with stepX at 0 the loop goes on falling or rising,
        // unless HitWall asks to stop.
        PosX = std::trunc(PosX);
        MoveBufferX = 0;
        px = 0;
        stepX = 0;
        if (HitWall() != 0) {
          MoveBufferY = 0;
          break;
        }
      } else {
        PosX += 1;
        px -= 1;
        MoveBufferX -= 1;
        _FollowSlopeVertically();
      }
    }
    if (px <= -1) {
      if (BlockedLeft()) {
        PosX = std::trunc(PosX);
        MoveBufferX = 0;
        px = 0;
        stepX = 0;
        if (HitWall() != 0) {
          MoveBufferY = 0;
          break;
        }
      } else {
        PosX -= 1;
        px += 1;
        MoveBufferX += 1;
        _FollowSlopeVertically();
      }
    }
    if (py >= 1) {
      // Ground and ceiling end the whole tick and drop the horizontal remainder too, unlike a
      // wall.
      if (BlockedDown(0)) {
        PosY = std::trunc(PosY);
        HitGround();
        MoveBufferX = 0;
        MoveBufferY = 0;
        break;
      }
      PosY += 1;
      py -= 1;
      MoveBufferY -= 1;
      _FollowSlopeHorizontally();
    }
    if (py <= -1) {
      if (BlockedUp()) {
        PosY = std::trunc(PosY);
        HitCeiling();
        MoveBufferX = 0;
        MoveBufferY = 0;
        break;
      }
      PosY -= 1;
      py += 1;
      MoveBufferY += 1;
      _FollowSlopeHorizontally();
    }
  }

  if (GlobalConsts->CHECK_MOVEMENT == 0) return;
  const double expected = std::hypot(double{oldVelX}, double{oldVelY});
  const double moved = std::hypot(double{PosX} - oldX, double{PosY} - oldY);
  // The slack of BlockX leaves room for buffered pixels and slope pushes: a speed of (3, 4) should
  // cover 5, and with a BlockX of 8 only more than 13 is reported.
  if (moved - expected > BlockX)
    _ReportBadMovement("AirMove", oldX, oldY, "vector of (" + FloatToText(oldVelX) + ", " + FloatToText(oldVelY) + ")");
}

}  // namespace mx
