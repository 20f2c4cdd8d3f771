#include <iterator>
#include <string>

#include "core/log.h"
#include "world/level_map.h"
#include "world/tile_codes.h"

namespace mx {

void TLevelMap::_ToggleCell(int32_t column, int32_t row) {
  const int32_t tile = LevelMap.Get(column, row);
  LevelMap.Set(column, row, FTileSet ? FTileSet->GetToggledTile(tile) : 0);
  CheckAutoToggler(column, row);
}

void TLevelMap::ToggleSingleTile(int32_t column, int32_t row) {
  if (_Inside(column, row)) _ToggleCell(column, row);
}

// Each cell is tested before it is toggled, so the group of the tile it turns into does not
// matter.
void TLevelMap::_ToggleFrom(int32_t column, int32_t row, uint8_t group) {
  for (int32_t x = column; x < MapWidth && GetTileGroup(x, row) == group; ++x)
    for (int32_t y = row; y < MapHeight && GetTileGroup(x, y) == group; ++y) _ToggleCell(x, y);
}

void TLevelMap::ToggleTile(int32_t column, int32_t row) {
  if (!_Inside(column, row)) return;
  const uint8_t group = GetTileGroup(column, row);
  if (group == 0) return _ToggleCell(column, row);
  _ToggleFrom(column, row, group);
}

void TLevelMap::ToggleBlock(int32_t column, int32_t row) {
  if (!_Inside(column, row)) return;
  const uint8_t group = GetTileGroup(column, row);
  if (group == 0) return _ToggleCell(column, row);
  int32_t top = row, left = column;
  while (GetTileGroup(column, top - 1) == group) --top;
  while (GetTileGroup(left - 1, top) == group) --left;
  _ToggleFrom(left, top, group);
}

bool TLevelMap::HandleToggle(int32_t column, int32_t row) {
  bool linked = false;
  for (int32_t y = row;; ++y) {
    const int32_t info = GetInfo(column, y);
    if (InfoKind(info) != INFO_TILE_LINK) break;
    ToggleTile(info & 0xFFF, (info >> 12) & 0xFFF);
    linked = true;
  }
  return linked;
}

void TLevelMap::CheckAutoToggler(int32_t column, int32_t row) {
  // A toggler keeps its cell in 16 bits, as the level file stores it.
  if (!_Inside(column, row) || column > 0xFFFF || row > 0xFFFF || !FTileSet) return;
  const int32_t tile = LevelMap.Get(column, row);
  const uint16_t delay = FTileSet->GetAutoTogglerDelay(tile);
  if (delay == 0) return;
  Ref<TAutoToggler> toggler = New<TAutoToggler>();
  toggler->x = static_cast<uint16_t>(column);
  toggler->y = static_cast<uint16_t>(row);
  toggler->tick = delay;
  toggler->tile = tile;
  AutoTogglers.push_back(toggler);
}

void TLevelMap::InitAutoTogglers() {
  for (int32_t r = 0; r < MapHeight; ++r)
    for (int32_t c = 0; c < MapWidth; ++c) CheckAutoToggler(c, r);
}

// The walk takes the next entry before it handles one, so togglers appended meanwhile are
// counted in the same walk unless the last entry appended them. A fresh toggler of one tick is
// left for the next walk: firing at once would toggle its cell twice in one tick, and two such
// cells would keep appending to each other without end.
void TLevelMap::UpdateAutoTogglers() {
  const size_t present = AutoTogglers.size();
  size_t handled = 0;
  for (auto it = AutoTogglers.begin(); it != AutoTogglers.end();) {
    const auto next = std::next(it);
    TAutoToggler& toggler = **it;
    const bool fresh = handled++ >= present;
    if (fresh && toggler.tick == 1) {
      it = next;
      continue;
    }
    --toggler.tick;
    const int32_t x = toggler.x, y = toggler.y;
    if (GetLevelTile(x, y) != toggler.tile) {
      AutoTogglers.erase(it);
    } else if (toggler.tick == 0) {
      AutoTogglers.erase(it);
      ToggleSingleTile(x, y);
    }
    it = next;
  }
}

void TLevelMap::ReplaceInfo(int32_t oldValue, int32_t newValue) {
  for (int32_t& v : InfoLayer.Cells)
    if (v == oldValue) v = newValue;
}

void TLevelMap::ReplaceMessage(int32_t oldNumber, int32_t newNumber) {
  ReplaceInfo(MakeInfo(INFO_MESSAGE, oldNumber), MakeInfo(INFO_MESSAGE, newNumber));
}

void TLevelMap::RemoveMessage(int32_t number) { ReplaceInfo(MakeInfo(INFO_MESSAGE, number), 0); }

int32_t TLevelMap::GetScriptVar(int32_t number) const {
  if (number < 0 || number >= MapWidth) {
    LogLine("LevelMap :: ERROR: Trying to get unsupported script variable number " + std::to_string(number));
    return 0;
  }
  const int32_t low = GetInfo(number, 0), high = GetInfo(number, 1);
  if (InfoKind(low) != INFO_SCRIPT_VAR || InfoKind(high) != INFO_SCRIPT_VAR) {
    LogLine("LevelMap :: WARNING: Trying to get uninitialized script variable number " + std::to_string(number));
    return 0;
  }
  return static_cast<int32_t>((static_cast<uint32_t>(high) & 0xFFFF) << 16 | (static_cast<uint32_t>(low) & 0xFFFF));
}

void TLevelMap::SetScriptVar(int32_t number, int32_t value) {
  if (number < 0 || number >= MapWidth) {
    LogLine("LevelMap :: ERROR: Trying to set unsupported script variable number " + std::to_string(number) +
            " to value " + std::to_string(value));
    return;
  }
  const auto v = static_cast<uint32_t>(value);
  SetInfo(number, 0, MakeInfo(INFO_SCRIPT_VAR, static_cast<int32_t>(v & 0xFFFF)));
  SetInfo(number, 1, MakeInfo(INFO_SCRIPT_VAR, static_cast<int32_t>(v >> 16)));
}

}  // namespace mx
