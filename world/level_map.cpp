/*
 * Answers questions about the level by cell or by pixel and changes single cells. Collision, group
 * and type queries take the tile number from LevelMap and look it up in FTileSet, so LoadTileset
 * has to come first; until then these lookups give 0. Cells are tested with _Inside before a layer
 * is touched. Setting a level tile may also queue an automatic toggle, which ties this code to the
 * toggle handling.
 */
#include "world/level_map.h"

#include "core/global_consts.h"
#include "platform/system.h"
#include "platform/type_id.h"
#include "world/tile_codes.h"
#include "world/world_names.h"

namespace mx {

// The local static is initialised on the first call, and later calls return the same description.
const TTypeId& TLevelMap::StaticType() {
  static const TTypeId& type = DefineType<TLevelMap>()
                                   .MX_FIELD(FTileSet)
                                   .MX_METHOD(LoadTileset)
                                   .MX_METHOD(GetCollisionID)
                                   .MX_METHOD(IsBlocking)
                                   .MX_METHOD(TileIsBlocking)
                                   .MX_METHOD(GetTileGroup)
                                   .MX_METHOD(GetInfo)
                                   .MX_METHOD(SetInfo)
                                   .MX_METHOD(GetTileType)
                                   .MX_METHOD(IsHostile)
                                   .MX_METHOD(CheckAutoToggler)
                                   .MX_METHOD(InitAutoTogglers)
                                   .MX_METHOD(UpdateAutoTogglers)
                                   .MX_METHOD(HandleToggle)
                                   .MX_METHOD(ToggleTile)
                                   .MX_METHOD(ToggleBlock)
                                   .MX_METHOD(ReplaceInfo)
                                   .MX_METHOD(ReplaceMessage)
                                   .MX_METHOD(RemoveMessage)
                                   .MX_METHOD(ToggleSingleTile)
                                   .MX_METHOD(GetScriptVar)
                                   .MX_METHOD(SetScriptVar)
                                   .MX_METHOD(GetLevelTile)
                                   .MX_METHOD(SetLevelTile)
                                   .MX_METHOD(GetBackTile)
                                   .MX_METHOD(SetBackTile)
                                   .MX_METHOD(GetForeTile)
                                   .MX_METHOD(SetForeTile);
  return type;
}

Ref<TLevelMap> TLevelMap::Create() { return New<TLevelMap>(); }

bool TLevelMap::LoadTileset() {
  // Replaced before the name is checked, so after a failure FTileSet is a new tileset, not null,
  // and the null tests in the getters no longer stop the lookup. A Tileset of "cave" gives the
  // path "Tileset/cave.til".
  FTileSet = New<TTileSet>();
  const std::string path = "Tileset/" + Tileset + ".til";
  // The name comes from the level file, so it may not reach outside the tileset folder.
  if (!IsPlainFileName(Tileset)) {
    ShowErrorBox("CRITICAL ERROR:\nTileSet could not be read.\nFile: " + path);
    return false;
  }
  return FTileSet->LoadTileset(path, 0);
}

int32_t TLevelMap::GetCollisionID(int32_t column, int32_t row) const {
  // Both conditions give 0, so callers cannot tell a cell outside the map from a missing tileset.
  if (!_Inside(column, row) || !FTileSet) return 0;
  return FTileSet->GetCollisionInfo(LevelMap.Get(column, row));
}

bool TLevelMap::IsBlocking(int32_t x, int32_t y, uint8_t probe) const {
  const TGlobalConsts& c = *GlobalConsts;
  // Truncated toward zero: pixels just left of or above the map still fall into column or row 0.
  const int32_t column = x / c.TILE_WIDTH, row = y / c.TILE_HEIGHT;
  if (!_Inside(column, row)) return false;
  // Passes the offset within the tile. With tiles 32 pixels wide, x = 70 is column 2, offset 6.
  // Because of the truncation x = -5 is column 0 with offset -5, so the offset can be negative.
  return CollisionBlocks(static_cast<uint8_t>(GetCollisionID(column, row)), x - column * c.TILE_WIDTH,
                         y - row * c.TILE_HEIGHT, probe, c.TILE_WIDTH, c.TILE_HEIGHT, c.HALF_TILE_HEIGHT);
}

// Judges the tile as a whole from its collision ID, without a pixel offset; IsBlocking is the
// exact test.
uint8_t TLevelMap::TileIsBlocking(int32_t column, int32_t row, uint8_t probe) const {
  if (!_Inside(column, row)) return 0;
  return CollisionCoarse(static_cast<uint8_t>(GetCollisionID(column, row)), probe);
}

uint8_t TLevelMap::GetTileGroup(int32_t column, int32_t row) const {
  // ToggleBlock depends on the 0 given outside the map: it walks up and left while the group stays
  // the same nonzero value, and this stops it at the edge.
  if (!_Inside(column, row) || !FTileSet) return 0;
  return FTileSet->GetTileGroup(LevelMap.Get(column, row));
}

// HandleToggle walks down a column with no row limit of its own and relies on getting 0 below the
// last row to end the walk.
int32_t TLevelMap::GetInfo(int32_t column, int32_t row) const {
  return _Inside(column, row) ? InfoLayer.Get(column, row) : 0;
}

void TLevelMap::SetInfo(int32_t column, int32_t row, int32_t value) {
  if (_Inside(column, row)) InfoLayer.Set(column, row, value);
}

uint8_t TLevelMap::GetTileType(int32_t column, int32_t row) const {
  if (!_Inside(column, row) || !FTileSet) return 0;
  return FTileSet->GetTileInfo(LevelMap.Get(column, row));
}

bool TLevelMap::IsHostile(int32_t column, int32_t row) const { return GetTileType(column, row) == TILE_DEADLY; }

int32_t TLevelMap::GetLevelTile(int32_t column, int32_t row) const {
  return _Inside(column, row) ? LevelMap.Get(column, row) : 0;
}

void TLevelMap::SetLevelTile(int32_t column, int32_t row, int32_t tile) {
  if (!_Inside(column, row)) return;
  LevelMap.Set(column, row, tile);
  // Must follow the Set, because CheckAutoToggler reads the tile back from LevelMap. A toggler
  // still pending for the previous tile is not removed here; UpdateAutoTogglers discards it when
  // it sees a different tile in the cell.
  CheckAutoToggler(column, row);
}

int32_t TLevelMap::GetBackTile(int32_t column, int32_t row) const {
  return _Inside(column, row) ? BackgroundMap.Get(column, row) : 0;
}

// No toggle check here or in SetForeTile, as automatic toggles look at LevelMap alone.
void TLevelMap::SetBackTile(int32_t column, int32_t row, int32_t tile) {
  if (_Inside(column, row)) BackgroundMap.Set(column, row, tile);
}

int32_t TLevelMap::GetForeTile(int32_t column, int32_t row) const {
  return _Inside(column, row) ? LevelOverMap.Get(column, row) : 0;
}

void TLevelMap::SetForeTile(int32_t column, int32_t row, int32_t tile) {
  if (_Inside(column, row)) LevelOverMap.Set(column, row, tile);
}

}  // namespace mx
