#pragma once
// The two pictures the tileset unit builds into the program: a cell per collision type
// ("incbin/colpics.png") and a cell per tile type ("incbin/tiletypes.png"), 16 by 16 each.
#include "platform/graphics/pixmap.h"

namespace mx {

constexpr int TILE_PICTURE_CELL = 16;

// 432 by 16: cell i shows the pixels that collision type i blocks.
Ref<TPixmap> DrawCollisionPictures();
// 288 by 64: cell i, counted row by row, marks tile type i; codes without meaning stay clear.
Ref<TPixmap> DrawTileTypePictures();
// Registers both as built-in PNG files; part of the world library's start-up.
void RegisterTilesetPictures();

}  // namespace mx
