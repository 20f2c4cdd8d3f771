/*
 * Drives an actor through its action states: Update reads Action and runs the matching handler,
 * and that handler writes Action again, so a state lasts until something else changes it. The
 * handlers set the velocity first and then hand over to a move routine such as GroundMove or
 * AirMove, which work on that shared state. The Hit methods change speed, Timer or state when the
 * actor meets a ceiling, the ground or a wall. The rest turns the facing into a sprite frame or a
 * velocity and tests the surroundings.
 */
#include "world/actor.h"

#include <cmath>

#include "core/global_consts.h"
#include "core/log.h"
#include "platform/text.h"
#include "platform/type_id.h"
#include "world/tile_codes.h"

namespace mx {

const TTypeId& TActor::StaticType() {
  // The field names registered here are also the keys that the actor factory looks up in
  // actors.ini, so renaming a field changes what the data files can set.
  static const TTypeId& type = DefineType<TActor>()
                                   .MX_FIELD(Action)
                                   .MX_FIELD(Direction)
                                   .MX_FIELD(Do)
                                   .MX_FIELD(Anims)
                                   .MX_FIELD(Speed)
                                   .MX_FIELD(Platform)
                                   .MX_FIELD(PlatformRefX)
                                   .MX_METHOD(SetDirection)
                                   .MX_METHOD(GetImageIndex)
                                   .MX_METHOD(Update)
                                   .MX_METHOD(HitCeiling)
                                   .MX_METHOD(HitGround)
                                   .MX_METHOD(HitWall)
                                   .MX_METHOD(SetVelocity)
                                   .MX_METHOD(PlaySnd)
                                   .MX_METHOD(TakeDamage)
                                   .MX_METHOD(MyRandom)
                                   .MX_METHOD(Stand)
                                   .MX_METHOD(StandPlatform)
                                   .MX_METHOD(StartFalling)
                                   .MX_METHOD(PlaceOnGround)
                                   .MX_METHOD(PlaceOnGround1)
                                   .MX_METHOD(IsAtEdge)
                                   .MX_METHOD(WalkAdjustY)
                                   .MX_METHOD(CanWalkLeft)
                                   .MX_METHOD(CanWalkRight)
                                   .MX_METHOD(GroundMove)
                                   .MX_METHOD(PlatformMove)
                                   .MX_METHOD(Walk)
                                   .MX_METHOD(StopWalk)
                                   .MX_METHOD(WalkPlatform)
                                   .MX_METHOD(FollowPlatform)
                                   .MX_METHOD(SetPlatform)
                                   .MX_METHOD(Ride)
                                   .MX_METHOD(Land)
                                   .MX_METHOD(FixAirBlocks)
                                   .MX_METHOD(Jump)
                                   .MX_METHOD(IsOverPole);
  return type;
}

void TActor::SetDirection(int32_t direction) { Direction = direction; }

int32_t TActor::GetImageIndex() {
  if (PicNum < 0 || PicNum >= PicFrames) {
    _WarnIllegalPicNum("actor");
    return 0;
  }
  // Frames below Anims exist once per direction: right uses the first block, left the second, any
  // other code the block of its own number. With Anims 4 and PicNum 1, right gives 1, left 5 and
  // up (code 2) 9. Frames from Anims on are shared by all directions and stay unshifted. The
  // 64-bit sum keeps a large Anims from overflowing.
  int64_t frame = PicNum;
  if (PicNum < Anims && Anims < PicFrames) {
    if (Direction == DIR_LEFT)
      frame += Anims;
    else if (Direction != DIR_RIGHT)
      frame += int64_t{Anims} * Direction;
  }
  if (frame >= 0 && frame < PicFrames) return static_cast<int32_t>(frame);
  // The shifted frame lies outside the strip, as frame 9 does with 8 frames; PicNum itself was
  // checked above, so it is a valid fallback.
  LogLine("Warning: illegal sprite frame value " + std::to_string(frame) + " in actor type " + Type().Name() +
          " after adjusting for current direction (PicFile=\"" + PicFile + "\", PicFrames=" +
          std::to_string(PicFrames) + ", Anims=" + std::to_string(Anims) + ", Direction=" +
          std::to_string(Direction) + ")");
  LogLine(" Using frame " + std::to_string(PicNum) + " instead.");
  return PicNum;
}

void TActor::Update() {
  switch (Action) {
    case ACTION_STAND: Stand(); break;
    case ACTION_WALK: Walk(); break;
    case ACTION_AIR: Jump(); break;
    // The platform, dying and other actions do nothing here; a subclass that uses them has to
    // override Update.
    default: break;
  }
}

void TActor::HitCeiling() {
  Timer = 0;
  VelY = 0;
}

void TActor::HitGround() {
  // A dying actor must not land, since landing could replace its dying action.
  if (Action != ACTION_DYING) Land();
}

int32_t TActor::HitWall() {
  VelX = 0;
  return 0;
}

// Diagonals get the full speed on both axes, so s of 2 moves about 2.83 along the diagonal.
// DIR_TURN_AROUND and unknown codes leave the velocity as it was.
void TActor::SetVelocity(float s) {
  switch (Direction) {
    case DIR_LEFT: VelX = -s; VelY = 0; break;
    case DIR_RIGHT: VelX = s; VelY = 0; break;
    case DIR_UP: VelX = 0; VelY = -s; break;
    case DIR_DOWN: VelX = 0; VelY = s; break;
    case DIR_UP_LEFT: VelX = -s; VelY = -s; break;
    case DIR_UP_RIGHT: VelX = s; VelY = -s; break;
    case DIR_DOWN_LEFT: VelX = -s; VelY = s; break;
    case DIR_DOWN_RIGHT: VelX = s; VelY = s; break;
    case DIR_NONE: VelX = 0; VelY = 0; break;
    default: break;
  }
}

int32_t TActor::MyRandom(int32_t n) {
  // No remainder exists for 0, and -1 would overflow on the smallest value.
  if (n == 0 || n == -1) return 0;
  // The remainder takes the sign of the mix, so the result can be negative: -7 with n of 3 gives
  // -1. Positions 5 and 3 with the camera at 0, 0 mix to 6, and n of 4 then gives 2.
  const int32_t mix = TruncPixel(PosX) ^ TruncPixel(PosY) ^ _CamX() ^ _CamY();
  return mix % n;
}

// Update calls this again on every pass while the actor stands, so a PicNum or Timer set elsewhere
// does not last in this state.
void TActor::Stand() {
  Action = ACTION_STAND;
  PicNum = 0;
  VelX = 0;
  VelY = 0;
  Timer = 0;
}

void TActor::StandPlatform(uint8_t follow) {
  Action = ACTION_STAND_PLATFORM;
  PicNum = 0;
  VelX = 0;
  VelY = 0;
  // Comes after the velocity is cleared and before Timer is, so a velocity set by FollowPlatform
  // would survive but a Timer value would not.
  if (follow) FollowPlatform();
  Timer = 0;
}

// VelX is kept on purpose of the fall: an actor that leaves a ledge while walking goes on
// sideways.
void TActor::StartFalling() {
  Timer = 0;
  Action = ACTION_AIR;
  VelY = 0;
}

bool TActor::CanWalkLeft() { return !BlockedLeft(); }

bool TActor::CanWalkRight() { return !BlockedRight(); }

void TActor::Walk() {
  Action = ACTION_WALK;
  // Every direction other than right walks left, including up and down. The velocity must be set
  // before GroundMove runs.
  VelX = Direction == DIR_RIGHT ? 2.0f : -2.0f;
  GroundMove();
}

void TActor::StopWalk() { Stand(); }

void TActor::WalkPlatform() {
  Action = ACTION_WALK_PLATFORM;
  VelX = Direction == DIR_RIGHT ? 2.0f : -2.0f;
  PlatformMove();
}

void TActor::Jump() {
  Action = ACTION_AIR;
  AirMove(1, 1);
  // Read after the move, so a VelX changed during it decides the facing; at zero the old facing
  // stays.
  if (VelX > 0) Direction = DIR_RIGHT;
  if (VelX < 0) Direction = DIR_LEFT;
}

bool TActor::IsOverPole(int32_t offset) {
  const TLevelMap* const map = Map.Get();
  if (!map) return false;
  const TGlobalConsts& c = *GlobalConsts;
  const int32_t column = TruncPixel(double{PosX} / c.TILE_WIDTH);
  // The offset shifts the tested point down from BlockY above PosY. With a tile height of 16, PosY
  // 100, BlockY 20 and offset 0, the row is 80 / 16 = 5.
  const int32_t row = TruncPixel((static_cast<double>(offset) + PosY - BlockY) / c.TILE_HEIGHT);
  return map->GetTileType(column, row) == TILE_POLE;
}

void TActor::_CheckWalkMovement(const char* routine, float oldX, float oldY, float oldVelX) {
  if (GlobalConsts->CHECK_MOVEMENT == 0) return;
  const double moved = std::hypot(double{PosX} - oldX, double{PosY} - oldY);
  // A slope step may add as much vertical as horizontal travel, hence the root of twice the
  // squared speed, plus one BlockX of tolerance. At speed 2 and BlockX 16, a move longer than
  // about 18.83 is reported.
  if (moved - std::sqrt(2.0 * oldVelX * oldVelX) > BlockX)
    _ReportBadMovement(routine, oldX, oldY, "value of " + FloatToText(oldVelX));
}

}  // namespace mx
