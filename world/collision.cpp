/*
 * Answers whether a tile's collision code stops a probe. CollisionBlocks decides for one pixel, dx
 * from the left and dy from the top of the tile. CollisionCoarse decides for the tile as a whole:
 * 0 blocks nowhere, 1 everywhere, 2 depends on the pixel. The two must agree on every code, so a
 * new shape has to be considered in both.
 */
#include "world/tile_codes.h"

namespace mx {

bool CollisionBlocks(uint8_t collision, int32_t dx, int32_t dy, uint8_t probe, int32_t tileWidth, int32_t tileHeight,
                     int32_t halfTileHeight) {
  // dx counted from the right edge, so rising shapes reuse the falling formulas: in a tile 16
  // wide, dx 2 gives m 13.
  const int32_t m = tileWidth - 1 - dx;
  const int32_t h = halfTileHeight;
  const bool up = probe & PROBE_UP;
  const bool down = probe & PROBE_DOWN;
  // Division in C++ truncates toward zero, as the shapes are defined.
  const int32_t halfDx = dx / 2;
  const int32_t halfM = m / 2;
  switch (collision) {
    case COL_SOLID:
    case COL_SHOOTABLE: return true;
    case COL_SLOPE_FALLING_UPPER: return dy >= halfDx;
    // With h 8 and dx 6 this is solid from row 11 down, where the upper half of the slope is solid
    // from row 3.
    case COL_SLOPE_FALLING_LOWER: return dy - h >= halfDx;
    case COL_SLOPE_RISING_LOWER: return dy - h >= halfM;
    case COL_SLOPE_RISING_UPPER: return dy >= halfM;
    case COL_SLOPE_FALLING_STEEP: return dy >= dx;
    case COL_SLOPE_RISING_STEEP: return dy >= m;
    // Platforms block in a single row and only a down probe, so an upward probe passes through.
    case COL_PLATFORM_TOP: return down && dy == 0;
    case COL_CEILING_RISING_LOWER: return dy - h <= halfM;
    case COL_CEILING_RISING_UPPER: return dy <= halfM;
    case COL_CEILING_FALLING_UPPER: return dy <= halfDx;
    case COL_CEILING_FALLING_LOWER: return dy - h <= halfDx;
    case COL_CEILING_RISING_STEEP: return dy <= m;
    case COL_CEILING_FALLING_STEEP: return dy <= dx;
    case COL_PLATFORM_SLOPE_2: return down && dy == halfDx;
    case COL_PLATFORM_SLOPE_3: return down && dy - h == halfDx;
    case COL_PLATFORM_SLOPE_4: return down && dy - h == halfM;
    case COL_PLATFORM_SLOPE_5: return down && dy == halfM;
    case COL_PLATFORM_SLOPE_6: return down && dy == dx;
    case COL_PLATFORM_SLOPE_7: return down && dy == m;
    case COL_LINE_BOTTOM: return up && dy == tileHeight - 1;
    case COL_LOWER_HALF: return dy >= h;
    case COL_PLATFORM_MIDDLE: return down && dy == h;
    default: return false;  // empty, passable, the platform stopper and unknown codes
  }
}

uint8_t CollisionCoarse(uint8_t collision, uint8_t probe) {
  switch (collision) {
    case COL_SOLID:
    case COL_SHOOTABLE: return 1;
    case COL_PLATFORM_TOP:
    case COL_PLATFORM_SLOPE_2:
    case COL_PLATFORM_SLOPE_3:
    case COL_PLATFORM_SLOPE_4:
    case COL_PLATFORM_SLOPE_5:
    case COL_PLATFORM_SLOPE_6:
    case COL_PLATFORM_SLOPE_7:
    case COL_PLATFORM_MIDDLE: return (probe & PROBE_DOWN) ? 2 : 0;
    case COL_LINE_BOTTOM: return (probe & PROBE_UP) ? 2 : 0;
    case COL_NONE:
    case COL_PASSABLE:
    case COL_PLATFORM_STOP: return 0;
    // Slopes, ceilings and the lower half need the pixel test; a code past the known range is
    // open, as in CollisionBlocks.
    default: return collision < COLLISION_TYPE_COUNT ? 2 : 0;
  }
}

}  // namespace mx
