/*
 * Holds the parts of a physics object that need no map probing: placing it, testing its box
 * against other boxes, reacting to hits and reporting odd movement. PosX and PosY are the exact
 * position, and the integer X and Y of the base class are the pixel derived from it. The box
 * reaches BlockX to either side of PosX and BlockY upward from PosY. The Hit methods are called by
 * AirMove and can be overridden to change how an object reacts.
 */
#include "world/physics_object.h"

#include <algorithm>
#include <limits>

#include "core/global_consts.h"
#include "core/log.h"
#include "platform/field.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/type_id.h"

namespace mx {

// The clamp is done in 64 bits before the narrowing, so a huge value ends at the limit instead of
// wrapping: 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2147483647.
int32_t TruncPixel(double v) {
  return static_cast<int32_t>(std::clamp<int64_t>(TruncToLong(v), std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

const TTypeId& TPhysicsObject::StaticType() {
  static const TTypeId& type = DefineType<TPhysicsObject>()
                                   .MX_FIELD(BlockX)
                                   .MX_FIELD(BlockY)
                                   .MX_FIELD(_blockedX)
                                   .MX_FIELD(_blockedY)
                                   .MX_FIELD(Gravity)
                                   .MX_FIELD(CW)
                                   .MX_FIELD(VelX)
                                   .MX_FIELD(VelY)
                                   .MX_FIELD(PosX)
                                   .MX_FIELD(PosY)
                                   .MX_FIELD(MoveBufferY)
                                   .MX_FIELD(MoveBufferX)
                                   .MX_METHOD(MoveToPixel)
                                   .MX_METHOD(MoveToTile)
                                   .MX_METHOD(GetPosX)
                                   .MX_METHOD(GetPosY)
                                   .MX_METHOD(CollidesWith)
                                   .MX_METHOD(CollidesWithPlat)
                                   .MX_METHOD(CollidesWithBlock)
                                   .MX_METHOD(HitsPlayerShots)
                                   .MX_METHOD(BlockedUp)
                                   .MX_METHOD(BlockedDown)
                                   .MX_METHOD(SimpleBlockedLeft)
                                   .MX_METHOD(SimpleBlockedRight)
                                   .MX_METHOD(BlockedLeft)
                                   .MX_METHOD(BlockedRight)
                                   .MX_METHOD(InBlockUp)
                                   .MX_METHOD(InBlockDown)
                                   .MX_METHOD(InBlockLeft)
                                   .MX_METHOD(InBlockRight)
                                   .MX_METHOD(HitWall)
                                   .MX_METHOD(HitGround)
                                   .MX_METHOD(HitCeiling)
                                   .MX_METHOD(AirMove);
  return type;
}

// An object can be made before the global constants exist; it then starts with zero for both
// values.
TPhysicsObject::TPhysicsObject()
    : Gravity(GlobalConsts ? GlobalConsts->PH_GRAVITY : 0.0f), CW(GlobalConsts ? GlobalConsts->PH_CW : 0.0f) {}

void TPhysicsObject::MoveToPixel(int32_t x, int32_t y) {
  TVisibleObject::MoveToPixel(x, y);
  // Copied from X and Y rather than from the arguments, so the exact position follows whatever the
  // base class has stored. Any earlier fraction is lost.
  PosX = static_cast<float>(X);
  PosY = static_cast<float>(Y);
}

void TPhysicsObject::MoveToTile(int32_t column, int32_t row) {
  // The base places through MoveToPixel, which sets the position as well.
  TVisibleObject::MoveToTile(column, row);
}

// Computed from the exact position at each call, so it is right even when X has not been
// synchronised since the last move.
int32_t TPhysicsObject::GetPosX() { return TruncPixel(PosX); }

int32_t TPhysicsObject::GetPosY() { return TruncPixel(PosY); }

bool TPhysicsObject::CollidesWith(TPhysicsObject* o) {
  if (!o) return false;
  // The comparisons are strict on all four sides. With a BlockX of 8, boxes at 100 and 116 meet at
  // 108 and do not collide; at 115 they do, if their heights overlap.
  return PosY > o->PosY - o->BlockY && o->PosY > PosY - BlockY && PosX - BlockX < o->PosX + o->BlockX &&
         o->PosX - o->BlockX < PosX + BlockX;
}

bool TPhysicsObject::CollidesWithPlat(TPhysicsObject* o) {
  if (!o) return false;
  // A platform at 200 with a BlockY of 16 has its top at 184. An object whose foot is at 184 fails
  // CollidesWith, as 184 > 184 is false, but passes here, as 184 > 183.
  return PosY > o->PosY - (o->BlockY + 1) && o->PosY > PosY - BlockY && PosX - BlockX < o->PosX + o->BlockX &&
         o->PosX - o->BlockX < PosX + BlockX;
}

bool TPhysicsObject::CollidesWithBlock(float x, float y, float w, float h) {
  // The block is given like an object's box: x is its centre, y its bottom, w half its width and h
  // its full height.
  return PosY > y - h && y > PosY - BlockY && PosX - BlockX < x + w && x - w < PosX + BlockX;
}

int32_t TPhysicsObject::HitsPlayerShots(int32_t) {
  // The player's shot list comes with the player class, which is not part of the world yet.
  return 0;
}

int32_t TPhysicsObject::HitWall() {
  VelX = 0;
  // Zero lets AirMove finish the vertical part of the tick, so an object that meets a wall keeps
  // falling beside it.
  return 0;
}

// Without this the speed built up by gravity would remain after landing. AirMove has already put
// the object on a whole pixel when it calls.
void TPhysicsObject::HitGround() { VelY = 0; }

void TPhysicsObject::HitCeiling() { VelY = 0; }

void TPhysicsObject::_ReportBadMovement(const char* routine, float oldX, float oldY, const std::string& speed) const {
  // An object may have no map; the report then shows empty names instead of failing.
  const TLevelMap* const map = Map.Get();
  LogLine("");
  LogLine(std::string("WARNING: bad movement in ") + routine + "() detected.");
  LogLine("Starting at (" + FloatToText(oldX) + ", " + FloatToText(oldY) + ") with a speed " + speed);
  LogLine("Ending at (" + FloatToText(PosX) + ", " + FloatToText(PosY) + ")");
  LogLine("Map was \"" + (map ? map->Title : std::string()) + "\", TileSet was \"" +
          (map ? map->Tileset : std::string()) + "\"");
  LogLine("Actor's Type was " + Type().Name());
  LogLine("");
  // The details go to the log; the error stream gets just this short notice.
  StdErr("WARNING: BAD MOVEMENT!\n");
}

}  // namespace mx
