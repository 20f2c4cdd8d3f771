#pragma once
// The visible part of a level: the level pixel at the top-left corner of the virtual screen. It
// keeps two tiles of the level out of view on every side, can be held back on each side by the
// camera blockers, scrolls smoothly toward a target, centres on the current player and, with
// the game constant SCROLL_AHEAD, runs ahead of a moving player.
#include <cstdint>

#include "platform/object.h"

namespace mx {

class TCamera : public TObject {
  MX_TYPE(TCamera, TObject)

public:
  int32_t X = 0;
  int32_t Y = 0;
  int32_t LevelWidth = 0;
  int32_t LevelHeight = 0;
  // Targets of the smooth scrolls.
  int32_t newX2 = 0;
  int32_t newY2 = 0;
  int32_t ScrollStep = 3;
  // 1 while a smooth scroll is under way.
  int32_t ScrollX = 0;
  int32_t ScrollY = 0;
  // 0 freezes Update and Center.
  int32_t Active = 1;
  // A set blocker refuses moves toward its side until the first request that does not move
  // past it, which clears it.
  uint8_t BlockedUp = 0;
  uint8_t BlockedDown = 0;
  uint8_t BlockedLeft = 0;
  uint8_t BlockedRight = 0;
  // The player's position at the last speed measurement.
  float OldPlayerX = 0;
  float OldPlayerY = 0;
  // Scroll-ahead factors: 0, 1 or 2 times the player's speed.
  int32_t ScrollSpeedX = 0;
  int32_t ScrollSpeedY = 0;

  void ClearBlocks();
  void SetMap(int32_t width, int32_t height);
  // Clamped to the level and held by the blockers; stop ends a smooth scroll on that axis.
  void SetCamX(int32_t x, bool stop);
  void SetCamY(int32_t y, bool stop);
  void Update();
  void Center();
  // At most ScrollStep pixels now; Update goes on in the following ticks.
  void ScrollToX(int32_t x);
  void ScrollToY(int32_t y);
  // How far the player moved since the last measurement; 0 without a player. Left out of the
  // type table: scripts have no out parameters.
  void GetPlayerSpeed(float& dx, float& dy);
  void InitPlayerPos();
  void ScrollAhead(int32_t width, int32_t height);
};

}  // namespace mx
