/*
 * Decides which part of the level is seen and moves it by a jump, a smooth scroll or by running
 * ahead of the player. The moves here go through SetCamX and SetCamY, which clamp the wish to the
 * level and then ask the blockers. ScrollToX and ScrollToY store a target, and Update continues
 * toward it on later calls. ScrollAhead measures the player against OldPlayerX and OldPlayerY, so
 * InitPlayerPos or Center has to set those before the first measurement means anything.
 */
#include "world/camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/global_consts.h"
#include "platform/type_id.h"
#include "world/current_player.h"

namespace mx {

namespace {

// Toward zero, held to the int range.
int32_t TruncInt(double v) {
  return static_cast<int32_t>(TruncToLong(std::clamp<double>(v, std::numeric_limits<int32_t>::min(),
                                                              std::numeric_limits<int32_t>::max())));
}

// The renderer's virtual screen is the emulated resolution of the game constants.
double ScreenWidth() { return GlobalConsts->GR_WIDTH; }
double ScreenHeight() { return GlobalConsts->GR_HEIGHT; }

// Keeps two tiles of the level out of view on both sides; in a level too small for that the
// far limit wins and may lie below the near one.
int32_t ClampToLevel(int32_t v, int32_t tile, double screen, int32_t levelSize) {
  const double border = 2.0 * tile;
  if (v < border) return TruncInt(border);
  // With a level of 1000, a screen of 320 and tiles of 16 the border is 32 and the far limit 648:
  // 649 + 320 + 32 is already over 1000.
  if (v + screen + border > levelSize) return TruncInt(levelSize - (screen + border));
  return v;
}

// One axis of SetCamX and SetCamY. While the near blocker is set the far one is not asked.
void MoveAxis(int32_t& pos, int32_t v, uint8_t& blockedNear, uint8_t& blockedFar) {
  // With the near blocker set and pos 100, a wish for 99 is refused and the blocker stays, while
  // 100 or more clears it and is taken.
  if (blockedNear) {
    if (v < pos) return;
    blockedNear = 0;
  } else if (blockedFar) {
    if (v > pos) return;
    blockedFar = 0;
  }
  pos = v;
}

// At most step pixels toward the target, one SetCam call per pixel; true while it is not there.
template <class SetCam>
bool ScrollAxis(const int32_t& pos, int32_t target, int32_t step, SetCam setCam) {
  // pos refers to the camera's own field, which setCam changes, so the loop sees its progress. A
  // refused step leaves pos alone and the result true, and the next Update tries again.
  for (int32_t i = 0; i < step && pos != target; ++i) setCam(target > pos ? pos + 1 : pos - 1);
  return pos != target;
}

// The scroll-ahead factor of one axis: twice the player's speed while it runs away from the
// centre, its speed once it is ahead by half the extent, none once it stops.
void AheadFactor(int32_t& factor, int32_t offset, float moved, float vel, int32_t half) {
  // With half 80 and a player moving right by 3, the factor becomes 2 beyond offset 40 and the
  // camera gains 3 pixels a tick. Once it leads so far that the offset is -83, -83 + 3 reaches 80
  // in size and the factor drops to 1, which holds the lead.
  if (offset < (-half) / 2 && (moved < 0 || vel < 0)) {
    factor = 2;
  } else if (offset > half / 2 && (moved > 0 || vel > 0)) {
    factor = 2;
  } else if (factor != 0) {
    if (std::fabs(offset + moved) >= half) factor = 1;
    // Both must be still: a player carried along with no speed of its own keeps the camera
    // running.
    if (moved == 0 && std::fabs(vel) < 0.0001f) factor = 0;
  }
}

}  // namespace

const TTypeId& TCamera::StaticType() {
  static const TTypeId& type = DefineType<TCamera>()
                                   .MX_FIELD(X)
                                   .MX_FIELD(Y)
                                   .MX_FIELD(LevelWidth)
                                   .MX_FIELD(LevelHeight)
                                   .MX_FIELD(newX2)
                                   .MX_FIELD(newY2)
                                   .MX_FIELD(ScrollStep)
                                   .MX_FIELD(ScrollX)
                                   .MX_FIELD(ScrollY)
                                   .MX_FIELD(Active)
                                   .MX_FIELD(BlockedUp)
                                   .MX_FIELD(BlockedDown)
                                   .MX_FIELD(BlockedLeft)
                                   .MX_FIELD(BlockedRight)
                                   .MX_FIELD(OldPlayerX)
                                   .MX_FIELD(OldPlayerY)
                                   .MX_FIELD(ScrollSpeedX)
                                   .MX_FIELD(ScrollSpeedY)
                                   .MX_METHOD(ClearBlocks)
                                   .MX_METHOD(SetMap)
                                   .MX_METHOD(SetCamX)
                                   .MX_METHOD(SetCamY)
                                   .MX_METHOD(Update)
                                   .MX_METHOD(Center)
                                   .MX_METHOD(ScrollToX)
                                   .MX_METHOD(ScrollToY)
                                   .MX_METHOD(InitPlayerPos)
                                   .MX_METHOD(ScrollAhead);
  return type;
}

void TCamera::ClearBlocks() {
  BlockedUp = 0;
  BlockedDown = 0;
  BlockedLeft = 0;
  BlockedRight = 0;
}

// Blockers of the former map are dropped; X and Y keep their values until the next SetCamX and
// SetCamY clamp them to the new size.
void TCamera::SetMap(int32_t width, int32_t height) {
  LevelWidth = width;
  LevelHeight = height;
  ClearBlocks();
}

void TCamera::SetCamX(int32_t x, bool stop) {
  if (stop) ScrollX = 0;
  const int32_t v = ClampToLevel(x, GlobalConsts->TILE_WIDTH, ScreenWidth(), LevelWidth);
  MoveAxis(X, v, BlockedLeft, BlockedRight);
}

void TCamera::SetCamY(int32_t y, bool stop) {
  if (stop) ScrollY = 0;
  const int32_t v = ClampToLevel(y, GlobalConsts->TILE_HEIGHT, ScreenHeight(), LevelHeight);
  MoveAxis(Y, v, BlockedUp, BlockedDown);
}

void TCamera::Update() {
  if (!Active) return;
  if (ScrollX) ScrollToX(newX2);
  if (ScrollY) ScrollToY(newY2);
}

void TCamera::Center() {
  const TCurrentPlayer* player = CurrentPlayer();
  if (!Active || !player) return;
  const TPlayerPlace p = player->Place();
  // A blocker still set could refuse the jump to the player.
  ClearBlocks();
  SetCamX(TruncInt(p.PosXPixel - ScreenWidth() / 2.0), true);
  SetCamY(TruncInt(p.PosYPixel - ScreenHeight() / 2.0 - p.BlockY), true);
  // Starts the measurement afresh, so what the player moved before the jump does not count as
  // speed in the next ScrollAhead.
  InitPlayerPos();
}

void TCamera::ScrollToX(int32_t x) {
  const bool away = ScrollAxis(X, x, ScrollStep, [this](int32_t v) { SetCamX(v, false); });
  newX2 = x;
  ScrollX = away ? 1 : 0;
}

void TCamera::ScrollToY(int32_t y) {
  const bool away = ScrollAxis(Y, y, ScrollStep, [this](int32_t v) { SetCamY(v, false); });
  newY2 = y;
  ScrollY = away ? 1 : 0;
}

// Each call brings the stored position up to the player, so a second call before the player moves
// again measures 0.
void TCamera::GetPlayerSpeed(float& dx, float& dy) {
  dx = 0;
  dy = 0;
  const TCurrentPlayer* player = CurrentPlayer();
  if (!player) return;
  const TPlayerPlace p = player->Place();
  dx = p.PosX - OldPlayerX;
  dy = p.PosY - OldPlayerY;
  OldPlayerX = p.PosX;
  OldPlayerY = p.PosY;
}

void TCamera::InitPlayerPos() {
  const TCurrentPlayer* player = CurrentPlayer();
  if (!player) return;
  const TPlayerPlace p = player->Place();
  OldPlayerX = p.PosX;
  OldPlayerY = p.PosY;
}

void TCamera::ScrollAhead(int32_t width, int32_t height) {
  const TCurrentPlayer* player = CurrentPlayer();
  if (!player) return;
  const int32_t halfWidth = width / 2;
  const int32_t halfHeight = height / 2;
  float vx = 0;
  float vy = 0;
  GetPlayerSpeed(vx, vy);
  const TPlayerPlace p = player->Place();
  const int32_t ox = TruncInt(p.X - (ScreenWidth() / 2.0 + X));
  const int32_t oy = TruncInt((p.Y - p.BlockY / 2) - (ScreenHeight() / 2.0 + Y));
  AheadFactor(ScrollSpeedX, ox, vx, p.VelX, halfWidth);
  AheadFactor(ScrollSpeedY, oy, vy, p.VelY, halfHeight);

  const int32_t wantX = TruncInt(X + ScrollSpeedX * static_cast<double>(vx));
  SetCamX(wantX, true);
  // The clamp or a blocker changed the wish, so running ahead ends until the player is far enough
  // from the centre again.
  if (X != wantX) ScrollSpeedX = 0;
  const int32_t wantY = TruncInt(Y + ScrollSpeedY * static_cast<double>(vy));
  SetCamY(wantY, true);
  if (Y != wantY) ScrollSpeedY = 0;
}

}  // namespace mx
