#pragma once
// The code tables that tilesets, the level map, the objects and the editors share: collision
// types, tile types, tile flags, the probe mask and the kinds of info values.
#include <cstdint>

namespace mx {

// The Collision byte of a tile. "Rising" and "falling" describe the surface from left to right.
enum CollisionType : uint8_t {
  COL_NONE = 0,
  COL_SOLID = 1,
  COL_SLOPE_FALLING_UPPER = 2,  // gentle floor slopes: half a tile across a tile
  COL_SLOPE_FALLING_LOWER = 3,
  COL_SLOPE_RISING_LOWER = 4,
  COL_SLOPE_RISING_UPPER = 5,
  COL_SLOPE_FALLING_STEEP = 6,
  COL_SLOPE_RISING_STEEP = 7,
  COL_PLATFORM_TOP = 8,  // one-way: blocks only what comes down on it
  COL_CEILING_RISING_LOWER = 9,
  COL_CEILING_RISING_UPPER = 10,
  COL_CEILING_FALLING_UPPER = 11,
  COL_CEILING_FALLING_LOWER = 12,
  COL_CEILING_RISING_STEEP = 13,
  COL_CEILING_FALLING_STEEP = 14,
  COL_SHOOTABLE = 15,  // solid until the hero's shots remove it
  COL_PLATFORM_SLOPE_2 = 16,  // one-way platforms along the surfaces of types 2 to 7
  COL_PLATFORM_SLOPE_3 = 17,
  COL_PLATFORM_SLOPE_4 = 18,
  COL_PLATFORM_SLOPE_5 = 19,
  COL_PLATFORM_SLOPE_6 = 20,
  COL_PLATFORM_SLOPE_7 = 21,
  COL_LINE_BOTTOM = 22,  // one-way: blocks only what comes up against it
  COL_PASSABLE = 23,
  COL_PLATFORM_STOP = 24,  // passable, but moving platforms stop at it
  COL_LOWER_HALF = 25,
  COL_PLATFORM_MIDDLE = 26,
  COLLISION_TYPE_COUNT = 27
};

// The TileType byte of a tile: what it does in play.
enum TileType : uint8_t {
  TILE_NOTHING = 0,
  TILE_TELEPORT = 1,
  TILE_SWITCH = 2,
  TILE_DEADLY = 3,
  TILE_POLE = 4,
  TILE_BIG_SWITCH = 5,
  TILE_MESSAGE = 6,
  TILE_TOGGLE_WALK = 7,
  TILE_TOGGLE_POGO = 8,
  TILE_SHOOTABLE = 9,
  TILE_GEM_SOCKET = 10,  // 10 to 16: socket for key gem 0 to 6
  TILE_AMMO = 20,
  TILE_EXTRA_LIFE = 21,
  TILE_BONUS_100 = 22,  // 22 to 27: 100, 200, 500, 1000, 2000, 5000 points
  TILE_LIFE_DROP = 28,
  TILE_TOKEN = 29,
  TILE_DIRECTION = 32,  // 32 to 41: code - 32 is a Direction; 40 turn around, 41 stop
  TILE_KEY_GEM = 48,  // 48 to 54: key gem 0 to 6
  TILE_TYPE_CELLS = 55  // cells of the built-in tile-type picture, one per code 0 to 54
};

// The Flags byte of a tile.
enum TileFlags : uint8_t {
  TILEFLAG_FOREGROUND = 1,  // drawn in front of the level objects
  TILEFLAG_INVISIBLE = 2   // not drawn in play
};

// The probe mask of collision queries: the direction in which the caller moves.
enum ProbeMask : uint8_t { PROBE_UP = 1, PROBE_DOWN = 2, PROBE_LEFT = 4, PROBE_RIGHT = 8 };

// The kind in the top byte of an info-layer value; the low 24 bits are its data.
enum InfoValueKind : uint8_t {
  INFO_MAP_ITEM = 0,
  INFO_TILE_LINK = 1,  // bits 0-11 column, bits 12-23 row
  INFO_LEVEL_CODE = 2,  // bits 0-11 sub kind, bits 12-23 level number
  INFO_MESSAGE = 3,
  INFO_SCRIPT_VAR = 4,  // bits 0-15: one half of a script variable
  INFO_DATA_MARKER = 5
};

constexpr uint8_t InfoKind(int32_t value) { return static_cast<uint8_t>(static_cast<uint32_t>(value) >> 24); }
constexpr int32_t InfoData(int32_t value) { return value & 0xFFFFFF; }
constexpr int32_t MakeInfo(uint8_t kind, int32_t data) {
  return static_cast<int32_t>((static_cast<uint32_t>(kind) << 24) | (static_cast<uint32_t>(data) & 0xFFFFFF));
}
constexpr int32_t MakeTileLink(int32_t column, int32_t row) {
  return MakeInfo(INFO_TILE_LINK, (column & 0xFFF) | ((row & 0xFFF) << 12));
}

// Whether a pixel at offset (dx, dy) from a tile's top-left corner is blocked by a tile of the
// collision type, for a caller probing with the mask (only its up and down bits count). Offsets
// may be negative left of and above column and row 0.
bool CollisionBlocks(uint8_t collision, int32_t dx, int32_t dy, uint8_t probe, int32_t tileWidth, int32_t tileHeight,
                     int32_t halfTileHeight);
// The coarse answer for a whole tile: 0 free, 1 solid, 2 partly blocking.
uint8_t CollisionCoarse(uint8_t collision, uint8_t probe);

}  // namespace mx
