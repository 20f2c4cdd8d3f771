#pragma once
// The level in play: a level with its tileset and every query the level objects make of the map
// (collision at a pixel, tile types, the info layer, toggles, automatic toggles, script
// variables). Outside the map every getter gives 0 and every setter does nothing.
#include <cstdint>

#include "world/level.h"
#include "world/tileset.h"

namespace mx {

class TLevelMap : public TLevel {
  MX_TYPE(TLevelMap, TLevel)

public:
  Ref<TTileSet> FTileSet;  // none until LoadTileset

  static Ref<TLevelMap> Create();
  // "Tileset/" + Tileset + ".til" through the data paths.
  bool LoadTileset();

  int32_t GetCollisionID(int32_t column, int32_t row) const;
  // Pixel-exact; the probe flags say whether the caller moves up (1) or down (2).
  bool IsBlocking(int32_t x, int32_t y, uint8_t probe) const;
  // 0 free, 1 solid, 2 partly blocking, for the probe mask of the physics objects.
  uint8_t TileIsBlocking(int32_t column, int32_t row, uint8_t probe) const;
  uint8_t GetTileGroup(int32_t column, int32_t row) const;
  int32_t GetInfo(int32_t column, int32_t row) const;
  void SetInfo(int32_t column, int32_t row, int32_t value);
  uint8_t GetTileType(int32_t column, int32_t row) const;
  bool IsHostile(int32_t column, int32_t row) const;

  // Queues an automatic toggle when the cell's tile has a toggle delay.
  void CheckAutoToggler(int32_t column, int32_t row);
  void InitAutoTogglers();
  // One tick of every pending automatic toggle.
  void UpdateAutoTogglers();
  // Follows the column of tile links from the cell down and toggles each linked block; true
  // when there was at least one.
  bool HandleToggle(int32_t column, int32_t row);
  // The part of the cell's toggle-group block from the cell rightward and downward.
  void ToggleTile(int32_t column, int32_t row);
  // The whole toggle-group block that holds the cell.
  void ToggleBlock(int32_t column, int32_t row);
  void ReplaceInfo(int32_t oldValue, int32_t newValue);
  void ReplaceMessage(int32_t oldNumber, int32_t newNumber);
  void RemoveMessage(int32_t number);
  void ToggleSingleTile(int32_t column, int32_t row);
  // Variable n lives in column n of the info layer: its low half in row 0, its high half in row 1.
  int32_t GetScriptVar(int32_t number) const;
  void SetScriptVar(int32_t number, int32_t value);

  int32_t GetLevelTile(int32_t column, int32_t row) const;
  void SetLevelTile(int32_t column, int32_t row, int32_t tile);
  int32_t GetBackTile(int32_t column, int32_t row) const;
  void SetBackTile(int32_t column, int32_t row, int32_t tile);
  int32_t GetForeTile(int32_t column, int32_t row) const;
  void SetForeTile(int32_t column, int32_t row, int32_t tile);

private:
  bool _Inside(int32_t column, int32_t row) const {
    return column >= 0 && row >= 0 && column < MapWidth && row < MapHeight;
  }
  void _ToggleCell(int32_t column, int32_t row);
  void _ToggleFrom(int32_t column, int32_t row, uint8_t group);
};

}  // namespace mx
