/*
 * Answers whether the level map stops a physics object's box on each side. The Blocked methods
 * first derive the foot pixel from the exact position, then ask about pixels just outside the box.
 * Up and down look at the centre column alone, while left and right go from a few pixels to whole
 * tiles and, near partly blocking tiles, to a pixel scan. The InBlock methods reuse them from one
 * pixel away to learn whether the box itself is inside a block.
 */
#include "core/global_consts.h"
#include "world/physics_object.h"

namespace mx {

namespace {

// Probe flags: bit 0 moving up, bit 1 moving down; 4 and 8 mark a probe to the left or right.
constexpr uint8_t PROBE_UP = 1;
// The flags are single bits, so that one probe can combine a side with a vertical direction.
constexpr uint8_t PROBE_DOWN = 2;
constexpr uint8_t PROBE_LEFT = 4;
constexpr uint8_t PROBE_RIGHT = 8;

}  // namespace

void TPhysicsObject::_SyncFootPixel() {
  X = TruncPixel(PosX);
  Y = TruncPixel(PosY);
}

bool TPhysicsObject::_Blocks(int32_t x, int32_t y, uint8_t probe) const {
  const TLevelMap* const map = Map.Get();
  // An object without a map is blocked by nothing.
  return map && map->IsBlocking(x, y, probe);
}

void TPhysicsObject::_StoreBlockedTile(int32_t x, int32_t y) {
  // Turns a pixel into a tile index: with tiles 16 wide, pixel 100 lies in column 6.
  _blockedX = x / GlobalConsts->TILE_WIDTH;
  _blockedY = y / GlobalConsts->TILE_HEIGHT;
}

bool TPhysicsObject::BlockedUp() {
  _SyncFootPixel();
  // The row just above the box. With Y at 100 and a BlockY of 32 the box fills rows 69 to 100, and
  // row 68 is asked.
  const int32_t top = Y - BlockY;
  if (!_Blocks(X, top, PROBE_UP)) return false;
  _StoreBlockedTile(X, top);
  return true;
}

bool TPhysicsObject::BlockedDown(uint8_t two) {
  _SyncFootPixel();
  if (!_Blocks(X, Y + 1, PROBE_DOWN)) return false;
  if (two && !_Blocks(X, Y + 2, PROBE_DOWN)) return false;
  _StoreBlockedTile(X, Y + 1);
  return true;
}

// Walks the tile columns from the object's own one to lastColumn and in each the rows that the box
// covers; the first tile that blocks in any way decides. X and Y must be synchronised beforehand,
// and step must lead towards lastColumn, as reaching it is what ends the loop.
int32_t TPhysicsObject::_SimpleBlocked(int32_t lastColumn, int32_t step, uint8_t mask) {
  const TLevelMap* const map = Map.Get();
  if (!map) return 0;
  const int32_t tw = GlobalConsts->TILE_WIDTH, th = GlobalConsts->TILE_HEIGHT;
  // With tiles 16 high, Y at 100 and a BlockY of 32 this gives rows 4 to 6.
  const int32_t firstRow = (Y - BlockY + 1) / th, lastRow = Y / th;
  for (int32_t column = X / tw;; column += step) {
    for (int32_t row = firstRow; row <= lastRow; ++row) {
      const uint8_t kind = map->TileIsBlocking(column, row, mask);
      if (kind == 2) return 2;
      if (kind == 1) {
        _blockedX = column;
        _blockedY = row;
        return 1;
      }
    }
    if (column == lastColumn) return 0;
  }
}

int32_t TPhysicsObject::SimpleBlockedLeft() {
  _SyncFootPixel();
  return _SimpleBlocked((X - BlockX) / GlobalConsts->TILE_WIDTH, -1, PROBE_LEFT);
}

int32_t TPhysicsObject::SimpleBlockedRight() {
  _SyncFootPixel();
  // The additional 1 reaches the column just right of the box. With X at 100 and a BlockX of 8 the
  // box fills columns 93 to 108, so the left probe looks at 92 and this one at 109.
  return _SimpleBlocked((X + BlockX + 1) / GlobalConsts->TILE_WIDTH, 1, PROBE_RIGHT);
}

// Near slopes and one-way tiles: a wall is a hit no farther away than the hit of an earlier
// row, so a straight or overhanging wall blocks while a receding slope lets the object pass.
bool TPhysicsObject::_ScanWall(int32_t direction, int32_t distances) {
  const uint8_t probe = direction < 0 ? PROBE_LEFT : PROBE_RIGHT;
  const int32_t top = Y - BlockY + 1;
  // The distance of the latest hit, kept from row to row; 0 means none yet, so a first hit is only
  // remembered and never blocks by itself.
  int32_t tTop = 0, tBottom = 0;
  // Two scans close in on the middle, one down from the top row and one up from the foot.
  for (int32_t i = 0; i < BlockY / 2; ++i) {
    bool topHit = false, bottomHit = false;
    for (int32_t j = 1; j <= distances; ++j) {
      const int32_t column = X + direction * j;
      if (!topHit && _Blocks(column, top + i, probe)) {
        topHit = true;
        if (tTop >= j) {
          _StoreBlockedTile(column, top + i);
          return true;
        }
        tTop = j;
      }
      if (!bottomHit && _Blocks(column, Y - i, probe)) {
        bottomHit = true;
        // Hits at distance 5 and then 5 or 4 are a wall; 5, then 6, then 7 is a slope that falls
        // away and can be climbed.
        if (tBottom >= j) {
          _StoreBlockedTile(column, Y - i);
          return true;
        }
        tBottom = j;
      }
    }
  }
  return false;
}

bool TPhysicsObject::BlockedLeft() {
  _SyncFootPixel();
  const int32_t c = X - 1, top = Y - BlockY + 1;
  // The foot pixel's neighbour and, below, that of the top row. One of them alone may be a slope.
  const bool a = _Blocks(c, Y, PROBE_LEFT | PROBE_DOWN);
  const bool b = _Blocks(c, top, PROBE_LEFT | PROBE_UP);
  // Both blocked is a wall. The foot alone blocks if there is a ceiling, as the object would have
  // to rise to pass; the top alone blocks if there is a floor, as it would have to sink.
  if ((a && b) || (a && _Blocks(c, top - 1, PROBE_UP)) || (b && _Blocks(c, Y + 1, PROBE_DOWN))) return true;
  const int32_t simple = SimpleBlockedLeft();
  // Only the answer 2, a partly blocking tile, needs the slower pixel scan.
  if (simple != 2) return simple == 1;
  return _ScanWall(-1, BlockX);
}

bool TPhysicsObject::BlockedRight() {
  _SyncFootPixel();
  const int32_t c = X + 1, top = Y - BlockY + 1;
  const bool a = _Blocks(c, Y, PROBE_RIGHT | PROBE_DOWN);
  const bool b = _Blocks(c, top, PROBE_RIGHT | PROBE_UP);
  if ((a && b) || (a && _Blocks(c, top - 1, PROBE_UP)) || (b && _Blocks(c, Y + 1, PROBE_DOWN))) return true;
  const int32_t simple = SimpleBlockedRight();
  if (simple != 2) return simple == 1;
  // One distance more than on the left, for the same reason as in SimpleBlockedRight.
  return _ScanWall(1, BlockX + 1);
}

// From one pixel lower, the row that BlockedUp asks about is the box's own top row. The other
// three shift the position away from their side in the same way and then put it back.
bool TPhysicsObject::InBlockUp() {
  PosY += 1;
  const bool blocked = BlockedUp();
  PosY -= 1;
  return blocked;
}

bool TPhysicsObject::InBlockDown() {
  PosY -= 1;
  const bool blocked = BlockedDown(0);
  PosY += 1;
  return blocked;
}

bool TPhysicsObject::InBlockLeft() {
  PosX += 1;
  const bool blocked = BlockedLeft();
  PosX -= 1;
  return blocked;
}

bool TPhysicsObject::InBlockRight() {
  PosX -= 1;
  const bool blocked = BlockedRight();
  PosX += 1;
  return blocked;
}

}  // namespace mx
