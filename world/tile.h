#pragma once
// One tile definition of a tileset: collision, what it does, flags, toggling and animation.
#include <cstdint>
#include <vector>

#include "platform/object.h"

namespace mx {

class TTile : public TObject {
  MX_TYPE(TTile, TObject)

public:
  // A tile shows at most this many frames; the file stores the count in one byte.
  static constexpr int32_t MAX_FRAMES = 256;

  int32_t ID = 0;
  uint8_t Collision = 0;  // CollisionType
  uint8_t AnimDelay = 0;  // ticks per frame; 0 = still
  uint8_t TileType = 0;   // TileType
  uint8_t Flags = 0;      // TileFlags
  uint8_t TileGroup = 0;  // toggle group; 0 = none
  int32_t AnimIndex = 0;  // the current frame in ImageIndex
  int32_t ToggleTile = -1;  // what a toggle turns the tile into; -1 = the tile itself
  uint16_t ToggleDelay = 0;  // ticks after which a placed tile toggles by itself; 0 = never
  std::vector<int32_t> ImageIndex;  // one picture cell per frame

  // One tick of the tileset's animation clock.
  void Animate(int32_t tick);
  // The picture cell to draw: 0 for a tile invisible in play unless visibility is ignored.
  int32_t GetImageIndex(uint8_t ignoreVisibility) const;
  int32_t GetToggledTile() const;
};

}  // namespace mx
