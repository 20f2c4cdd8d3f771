/*
 * Steps a tile's animation frame on the tileset's clock and answers which picture cell to draw and
 * which tile a toggle gives.
 */
#include "world/tile.h"

#include "platform/type_id.h"
#include "world/tile_codes.h"

namespace mx {

const TTypeId& TTile::StaticType() {
  static const TTypeId& type = DefineType<TTile>()
                                   .MX_FIELD(ID)
                                   .MX_FIELD(Collision)
                                   .MX_FIELD(AnimDelay)
                                   .MX_FIELD(TileType)
                                   .MX_FIELD(Flags)
                                   .MX_FIELD(TileGroup)
                                   .MX_FIELD(AnimIndex)
                                   .MX_FIELD(ToggleTile)
                                   .MX_FIELD(ToggleDelay)
                                   .MX_FIELD(ImageIndex)
                                   .MX_METHOD(Animate)
                                   .MX_METHOD(GetImageIndex)
                                   .MX_METHOD(GetToggledTile);
  return type;
}

void TTile::Animate(int32_t tick) {
  // The delay is tested for 0 first, as the modulo would divide by it. A delay of 5 changes the
  // frame at ticks 5, 10, 15.
  if (AnimDelay == 0 || tick % AnimDelay != 0 || ImageIndex.empty()) return;
  // A frame index set from outside may lie beyond the frames; the step brings it back.
  const int64_t next = static_cast<int64_t>(AnimIndex) + 1;
  const int64_t frames = static_cast<int64_t>(ImageIndex.size());
  // The second modulo lifts a negative remainder: with 4 frames, AnimIndex -3 gives next -2, and
  // -2 + 4 is frame 2.
  AnimIndex = static_cast<int32_t>(((next % frames) + frames) % frames);
}

int32_t TTile::GetImageIndex(uint8_t ignoreVisibility) const {
  if ((Flags & TILEFLAG_INVISIBLE) && !ignoreVisibility) return 0;
  // A tile without frames, or an index out of range between two steps, draws cell 0.
  if (AnimIndex < 0 || static_cast<size_t>(AnimIndex) >= ImageIndex.size()) return 0;
  return ImageIndex[static_cast<size_t>(AnimIndex)];
}

int32_t TTile::GetToggledTile() const { return ToggleTile == -1 ? ID : ToggleTile; }

}  // namespace mx
