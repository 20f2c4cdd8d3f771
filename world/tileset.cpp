/*
 * Answers questions about tiles by number, runs the clock of the animated ones and cuts the
 * tileset picture into cells. The queries by number go through Tile, which gives null for a number
 * out of range or an empty slot, and they turn that null into 0. LoadGraphics sets TileCells, the
 * limit that GetImageIndex checks a frame's cell against, so the picture has to be loaded before
 * cells are asked for.
 */
#include "world/tileset.h"

#include "core/global_consts.h"
#include "core/path_manager.h"
#include "platform/system.h"
#include "platform/type_id.h"
#include "world/tile_codes.h"
#include "world/world_names.h"

namespace mx {

const TTypeId& TTileSet::StaticType() {
  static const TTypeId& type = DefineType<TTileSet>()
                                   .MX_FIELD(Tiles)
                                   .MX_FIELD(AnimatedTiles)
                                   .MX_FIELD(EdgeTile)
                                   .Field("TilePic", &TTileSet::TilePic, "TImage")
                                   .MX_FIELD(ImageFile)
                                   .MX_FIELD(TileCells)
                                   .MX_FIELD(MaxTile)
                                   .MX_FIELD(AnimTick)
                                   .MX_FIELD(IgnoreVisibility)
                                   .MX_METHOD(LoadTilesetIni)
                                   .MX_METHOD(LoadTileset)
                                   .MX_METHOD(SaveTileset)
                                   .MX_METHOD(Animate)
                                   .MX_METHOD(LoadGraphics)
                                   .MX_METHOD(GetImageIndex)
                                   .MX_METHOD(GetCollisionInfo)
                                   .MX_METHOD(GetTileInfo)
                                   .MX_METHOD(IsForeground)
                                   .MX_METHOD(GetTileGroup)
                                   .MX_METHOD(GetToggledTile)
                                   .MX_METHOD(GetAutoTogglerDelay);
  return type;
}

// MaxTile is the highest valid number, not a count. The vector's size is checked too, since the
// two are separate fields and may disagree. The pointer is borrowed and lasts only as long as
// something keeps the tile alive.
const TTile* TTileSet::Tile(int32_t tile) const {
  if (tile < 0 || tile > MaxTile || static_cast<size_t>(tile) >= Tiles.size()) return nullptr;
  return Tiles[static_cast<size_t>(tile)].Get();
}

void TTileSet::_ResetTiles() {
  // MaxTile must be set before this call: 9 gives ten empty slots, 0 to 9.
  Tiles.assign(static_cast<size_t>(MaxTile + 1), nullptr);
  // Cleared together with Tiles, or Animate would go on stepping the tiles of the previous set.
  AnimatedTiles.clear();
}

void TTileSet::Animate() {
  // The mask keeps the tick within 0 to 16777215, so it never overflows into negative numbers;
  // after the top value it starts again at 0.
  AnimTick = (AnimTick + 1) & 0xFFFFFF;
  for (const Ref<TTile>& tile : AnimatedTiles) tile->Animate(AnimTick);
}

// With direct set the path goes straight to LoadPixmap, otherwise the file is looked up through
// PathManager. Each failure shows an error box and returns before TileCells and TilePic are
// assigned, so both keep their former values.
bool TTileSet::LoadGraphics(const std::string& folder, uint8_t direct) {
  const std::string path = folder + ImageFile + ".png";
  Ref<TPixmap> picture;
  // The name comes from a data file, so it may not reach outside the tileset folder.
  if (IsPlainFileName(ImageFile)) {
    if (direct) {
      picture = LoadPixmap(path);
    } else if (Ref<TStream> in = PathManager.ReadDataFile(path)) {
      picture = LoadPixmap(in);
      in->Close();
    }
  }
  if (!picture) {
    ShowErrorBox("CRITICAL ERROR:\nTileset image file not found.\nFile: " + path);
    return false;
  }
  const int32_t tw = GlobalConsts->TILE_WIDTH, th = GlobalConsts->TILE_HEIGHT;
  // Both sides must divide evenly, because the cell count below comes from whole rows and columns.
  if (picture->Width() % tw != 0 || picture->Height() % th != 0) {
    ShowErrorBox("CRITICAL ERROR:\nTileset image size is no multiple of tile size.\nFile: " + path);
    return false;
  }
  // For 16 by 16 tiles, a picture 288 wide and 160 high has 10 rows of 18, so 180 cells, numbered
  // 0 to 179.
  TileCells = (picture->Height() / th) * (picture->Width() / tw);
  TilePic = TImage::FromPixmapCells(*picture, tw, th, 0, TileCells);
  return true;
}

int32_t TTileSet::GetImageIndex(int32_t tile) const {
  const TTile* t = Tile(tile);
  if (!t) return 0;
  const int32_t cell = t->GetImageIndex(IgnoreVisibility);
  // A damaged or hand-edited file may name cells the picture does not have.
  return cell >= 0 && cell < TileCells ? cell : 0;
}

// An unknown tile reads as COL_NONE and so does not block.
uint8_t TTileSet::GetCollisionInfo(int32_t tile) const {
  const TTile* t = Tile(tile);
  return t ? t->Collision : 0;
}

uint8_t TTileSet::GetTileInfo(int32_t tile) const {
  const TTile* t = Tile(tile);
  return t ? t->TileType : 0;
}

uint8_t TTileSet::IsForeground(int32_t tile) const {
  const TTile* t = Tile(tile);
  // The foreground flag is bit 0, so the masked value is already 0 or 1.
  return t ? (t->Flags & TILEFLAG_FOREGROUND) : 0;
}

uint8_t TTileSet::GetTileGroup(int32_t tile) const {
  const TTile* t = Tile(tile);
  return t ? t->TileGroup : 0;
}

// A known tile with no toggle target gives its own ID, but an unknown one gives 0 and not the
// number passed in.
int32_t TTileSet::GetToggledTile(int32_t tile) const {
  const TTile* t = Tile(tile);
  return t ? t->GetToggledTile() : 0;
}

uint16_t TTileSet::GetAutoTogglerDelay(int32_t tile) const {
  const TTile* t = Tile(tile);
  return t ? t->ToggleDelay : 0;
}

// Codes in the gaps, 17 to 19, 30, 31 and 42 to 47, as well as negative ones and those above 54,
// fall through to the last line.
std::string GetTileTypeName(int32_t tileType) {
  static const char* const named[] = {"nothing",
                                      "teleport",
                                      "switch",
                                      "deadly",
                                      "pole",
                                      "big switch",
                                      "message",
                                      "toggled by landing or walking",
                                      "toggled by pogo",
                                      "shootable"};
  static const char* const items[] = {"ammo",      "extralife",  "bonus 100",  "bonus 200", "bonus 500",
                                      "bonus 1000", "bonus 2000", "bonus 5000", "lifedrop",  "token"};
  static const char* const directions[] = {"direction: left",         "direction: right",
                                           "direction: up",           "direction: down",
                                           "direction: up & left",    "direction: up & right",
                                           "direction: down & left",  "direction: down & right",
                                           "direction: turn around",  "direction: nothing (stop)"};
  // Each range must match its table's length, as the code minus the range's first code is the
  // index: ten names for 0 to 9 here, and code 22 below reads items[2], "bonus 100".
  if (tileType >= 0 && tileType <= 9) return named[tileType];
  // Gems are numbered from 0, so code 12 gives "gem socket 2".
  if (tileType >= 10 && tileType <= 16) return "gem socket " + std::to_string(tileType - 10);
  if (tileType >= 20 && tileType <= 29) return items[tileType - 20];
  if (tileType >= 32 && tileType <= 41) return directions[tileType - 32];
  if (tileType >= 48 && tileType <= 54) return "keygem " + std::to_string(tileType - 48);
  return "UNDEFINED!";
}

}  // namespace mx
