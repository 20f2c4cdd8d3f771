/*
 * Moves an actor over the ground pixel by pixel and puts it back on firm ground or out of walls.
 * GroundMove walks one horizontal pixel at a time and lets WalkAdjustY follow the slope after
 * each. The placing methods probe the map and shift PosX and PosY until a probe answers as wanted,
 * and _VerticalReach and _HorizontalReach bound the searches that might find no end.
 */
#include <cmath>

#include "core/global_consts.h"
#include "world/actor.h"

namespace mx {

namespace {

constexpr uint8_t PROBE_DOWN = 2;

}  // namespace

// One tile more than the map is high, so even without a map the pixel loops get one tile of steps;
// 20 rows of 16 pixels give 336.
int32_t TActor::_VerticalReach() const {
  const TLevelMap* const map = Map.Get();
  return ((map ? map->MapHeight : 0) + 1) * GlobalConsts->TILE_HEIGHT;
}

int32_t TActor::_HorizontalReach() const {
  const TLevelMap* const map = Map.Get();
  return ((map ? map->MapWidth : 0) + 1) * GlobalConsts->TILE_WIDTH;
}

float TActor::WalkAdjustY() {
  _SyncFootPixel();
  const int32_t x = X, y = Y;
  // A foot inside the ground with a free pixel above it climbs one; a free y + 1 over a solid y +
  // 2 drops one. A steeper change is left alone.
  if (_Blocks(x, y, PROBE_DOWN) && !_Blocks(x, y - 1, PROBE_DOWN) && !BlockedUp())
    PosY -= 1;
  else if (!_Blocks(x, y + 1, PROBE_DOWN) && _Blocks(x, y + 2, PROBE_DOWN))
    PosY += 1;
  return 1.0f;
}

void TActor::GroundMove() {
  const float oldX = PosX, oldY = PosY, oldVelX = VelX;
  // Whole pixels are walked and the rest waits in MoveBufferX: speed 1.5 with 0.25 kept gives
  // 1.75, so one step now and 0.75 for the next tick.
  double f = VelX + MoveBufferX;
  if (VelX > 0) {
    while (f >= 1 && CanWalkRight()) {
      PosX += 1;
      f -= WalkAdjustY();
    }
    if (f > 0 && !CanWalkRight()) {
      MoveBufferX = 0;
      StopWalk();
    } else {
      MoveBufferX = f;
    }
    if (!BlockedDown(0)) StartFalling();
  } else if (VelX < 0) {
    while (f <= -1 && CanWalkLeft()) {
      PosX -= 1;
      f += WalkAdjustY();
    }
    if (f < 0 && !CanWalkLeft()) {
      MoveBufferX = 0;
      StopWalk();
    } else {
      MoveBufferX = f;
    }
    if (!BlockedDown(0)) StartFalling();
  }
  _CheckWalkMovement("GroundMove", oldX, oldY, oldVelX);
}

void TActor::Land() {
  VelX = 0;
  VelY = 0;
  PosY = std::trunc(PosY);
  PosX = std::trunc(PosX);
  // Solid ground up to the map's top lifts no further than the map holds pixels.
  for (int32_t left = _VerticalReach(); left > 0 && BlockedDown(0); --left) PosY -= 1;
  // After a lift this goes back to the last position that was still blocked, so the actor touches
  // the ground.
  PosY += 1;
  Action = ACTION_STAND;
  Timer = 0;
  PicNum = 0;
}

void TActor::PlaceOnGround() {
  _SyncFootPixel();
  const int32_t x = X, y = Y;
  // Searches outward, below before above at each distance, for a free row directly over a solid
  // one; with none within a tile PosY stays.
  for (int32_t s = 0; s < GlobalConsts->TILE_HEIGHT; ++s) {
    if (_Blocks(x, y + s + 1, PROBE_DOWN) && !_Blocks(x, y + s, PROBE_DOWN)) {
      PosY = static_cast<float>(y + s);
      return;
    }
    if (_Blocks(x, y - s + 1, PROBE_DOWN) && !_Blocks(x, y - s, PROBE_DOWN)) {
      PosY = static_cast<float>(y - s);
      return;
    }
  }
}

void TActor::PlaceOnGround1() {
  for (int32_t left = _VerticalReach(); left > 0 && InBlockDown(); --left) PosY -= 1;
  // With no ground down to the map's bottom edge the actor stays where it climbed out.
  const float out = PosY;
  for (int32_t left = _VerticalReach(); !BlockedDown(0); --left) {
    if (left == 0) {
      PosY = out;
      return;
    }
    PosY += 1;
  }
}

bool TActor::IsAtEdge(int32_t direction) {
  _SyncFootPixel();
  int32_t column;
  if (direction == DIR_LEFT)
    column = X - 1;
  else if (direction == DIR_RIGHT)
    column = X + 1;
  else
    return false;
  // Ground one or two pixels down in the next column is no edge, since WalkAdjustY follows a
  // one-pixel drop.
  if (_Blocks(column, Y + 1, PROBE_DOWN) || _Blocks(column, Y + 2, PROBE_DOWN)) return false;
  return !_Blocks(column, Y, PROBE_DOWN);
}

void TActor::_WalkOut(float dx, float dy) {
  const auto stuckVertically = [this] { return BlockedUp() || BlockedDown(0); };
  const auto stuckHorizontally = [this] { return BlockedLeft() || BlockedRight(); };
  if (stuckVertically()) {
    for (int32_t left = _VerticalReach(); left > 0 && stuckVertically(); --left) PosY += dy;
    // The loop ends one step past the contact, so this returns to the last position that still
    // touched.
    PosY -= dy;
  }
  if (stuckHorizontally()) {
    for (int32_t left = _HorizontalReach(); left > 0 && stuckHorizontally(); --left) PosX += dx;
    PosX -= dx;
  }
}

void TActor::FixAirBlocks() {
  // Down and right, up and left, up and right, down and left; the shortest way out wins.
  static constexpr float VARIANTS[4][2] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
  const float x0 = PosX, y0 = PosY;
  float bestX = x0, bestY = y0;
  double best = -1;
  for (const auto& [dx, dy] : VARIANTS) {
    PosX = x0;
    PosY = y0;
    _WalkOut(dx, dy);
    const double distance = std::hypot(double{PosX} - x0, double{PosY} - y0);
    if (best < 0 || distance < best) {
      best = distance;
      bestX = PosX;
      bestY = PosY;
    }
  }
  PosX = bestX;
  PosY = bestY;
}

}  // namespace mx
