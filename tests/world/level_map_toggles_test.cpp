#include <gtest/gtest.h>

#include "world/level_map.h"
#include "world/tile_codes.h"
#include "world_test_support.h"

namespace mx {
namespace {

using test::MakeMap;
using test::MakeTileset;
using test::TLogCapture;
using test::TTileDef;

// Tiles 1 and 2 toggle into each other; 5 and 6 do too and form toggle group 5; 7 toggles
// into 8, which turns back after 30 ticks; 9 toggles into 4, which the set does not define.
Ref<TTileSet> ToggleTiles() {
  return MakeTileset(10, {{1, 0, 0, 0, 2},
                          {2, 0, 0, 0, 1},
                          {5, 0, 0, 5, 6},
                          {6, 0, 0, 5, 5},
                          {7, 0, 0, 0, 8},
                          {8, 0, 0, 0, 7, 30},
                          {9, 0, 0, 0, 4}});
}

// The level layer row by row from the top, as text, for readable comparisons.
std::string Rows(const TLevelMap& map) {
  std::string out;
  for (int32_t r = 0; r < map.MapHeight; ++r) {
    for (int32_t c = 0; c < map.MapWidth; ++c) out += std::to_string(map.GetLevelTile(c, r));
    out += "\n";
  }
  return out;
}

void Fill(TLevelMap& map, int32_t left, int32_t top, int32_t width, int32_t height, int32_t tile) {
  for (int32_t c = left; c < left + width; ++c)
    for (int32_t r = top; r < top + height; ++r) map.LevelMap.Set(c, r, tile);
}

TEST(LevelMapToggles, SingleTilesAndUndefinedNumbers) {
  Ref<TLevelMap> map = MakeMap(4, 1, ToggleTiles());
  map->LevelMap.Cells = {1, 9, 3, 0};
  map->ToggleSingleTile(0, 0);
  map->ToggleSingleTile(1, 0);
  map->ToggleSingleTile(2, 0);  // a number no tile has
  map->ToggleSingleTile(4, 0);
  map->ToggleSingleTile(-1, 0);
  EXPECT_EQ(Rows(*map), "2400\n");
  // A tile of group 0 toggles alone, by either kind of toggle.
  map->ToggleTile(0, 0);
  map->ToggleBlock(1, 0);
  EXPECT_EQ(Rows(*map), "1000\n");
}

TEST(LevelMapToggles, ToggleTileTakesThePartRightAndBelowToggleBlockTheWhole) {
  Ref<TLevelMap> map = MakeMap(5, 5, ToggleTiles());
  Fill(*map, 1, 1, 3, 3, 5);
  map->ToggleTile(2, 2);
  EXPECT_EQ(Rows(*map), "00000\n05550\n05660\n05660\n00000\n");
  Fill(*map, 1, 1, 3, 3, 5);
  map->ToggleBlock(2, 2);
  EXPECT_EQ(Rows(*map), "00000\n06660\n06660\n06660\n00000\n");
  // A ragged block: each column runs down from the starting row while its group holds.
  map->LevelMap.Set(3, 1, 1);
  map->ToggleTile(1, 1);
  EXPECT_EQ(Rows(*map), "00000\n05510\n05560\n05560\n00000\n");
  // The block's top is found from the cell, its left along that top row.
  Fill(*map, 0, 0, 5, 5, 0);
  Fill(*map, 1, 0, 3, 2, 5);
  map->LevelMap.Set(0, 1, 5);
  map->ToggleBlock(3, 1);
  EXPECT_EQ(Rows(*map), "06660\n56660\n00000\n00000\n00000\n");
}

TEST(LevelMapToggles, SwitchesFollowTheirColumnOfLinks) {
  Ref<TLevelMap> map = MakeMap(6, 6, ToggleTiles());
  Fill(*map, 4, 0, 2, 2, 5);
  map->LevelMap.Set(2, 5, 1);
  map->LevelMap.Set(3, 5, 1);
  map->SetInfo(0, 1, MakeTileLink(4, 0));
  map->SetInfo(0, 2, MakeTileLink(2, 5));
  map->SetInfo(0, 4, MakeTileLink(3, 5));  // after a gap: never reached
  map->SetInfo(0, 3, MakeInfo(INFO_MESSAGE, 5));
  EXPECT_TRUE(map->HandleToggle(0, 1));
  EXPECT_EQ(Rows(*map), "000066\n000066\n000000\n000000\n000000\n002100\n");
  EXPECT_FALSE(map->HandleToggle(0, 3));
  EXPECT_FALSE(map->HandleToggle(1, 1));
  EXPECT_FALSE(map->HandleToggle(9, 9));
  // Links in the last rows stop at the map's end.
  map->SetInfo(0, 5, MakeTileLink(2, 5));
  EXPECT_TRUE(map->HandleToggle(0, 4));
  EXPECT_EQ(map->GetLevelTile(3, 5), 2);
  EXPECT_EQ(map->GetLevelTile(2, 5), 1);
}

TEST(LevelMapToggles, AutomaticToggleFiresAfterItsDelayUnlessTheCellChanges) {
  Ref<TLevelMap> map = MakeMap(2, 1, ToggleTiles());
  map->LevelMap.Cells = {7, 7};
  map->ToggleSingleTile(0, 0);
  map->ToggleSingleTile(1, 0);
  ASSERT_EQ(map->AutoTogglers.size(), 2u);
  for (int tick = 1; tick < 30; ++tick) {
    map->UpdateAutoTogglers();
    if (tick == 10) map->SetLevelTile(1, 0, 1);  // another toggle changes the second cell
  }
  EXPECT_EQ(Rows(*map), "81\n");
  EXPECT_EQ(map->AutoTogglers.size(), 1u);
  map->UpdateAutoTogglers();
  EXPECT_EQ(Rows(*map), "71\n");
  EXPECT_TRUE(map->AutoTogglers.empty());
}

TEST(LevelMapToggles, StoredAndRebuiltTogglersOfOneCell) {
  Ref<TLevelMap> map = MakeMap(2, 1, ToggleTiles());
  map->LevelMap.Cells = {8, 0};
  // One toggler from a level file with 3 ticks left, one from rebuilding the list.
  Ref<TAutoToggler> stored = New<TAutoToggler>();
  stored->tick = 3;
  stored->tile = 8;
  map->AutoTogglers.push_back(stored);
  map->InitAutoTogglers();
  ASSERT_EQ(map->AutoTogglers.size(), 2u);
  for (int tick = 0; tick < 2; ++tick) map->UpdateAutoTogglers();
  EXPECT_EQ(Rows(*map), "80\n");
  // The first to run out toggles the cell; the other then finds another tile and goes.
  map->UpdateAutoTogglers();
  EXPECT_EQ(Rows(*map), "70\n");
  EXPECT_TRUE(map->AutoTogglers.empty());
}

TEST(LevelMapToggles, StoredToggleOfZeroTicksWraps) {
  Ref<TLevelMap> map = MakeMap(1, 1, ToggleTiles());
  Ref<TAutoToggler> stored = New<TAutoToggler>();
  map->AutoTogglers.push_back(stored);
  map->UpdateAutoTogglers();
  EXPECT_EQ(stored->tick, 65535);
  EXPECT_EQ(map->AutoTogglers.size(), 1u);
}

TEST(LevelMapToggles, TogglersAppendedDuringAWalkCountInItUnlessTheLastEntryAppendedThem) {
  // Tiles 1 and 2 turn into each other every 3 ticks; tile 3 never turns.
  auto chain = [](bool blinkerFirst) {
    Ref<TLevelMap> map = MakeMap(2, 1, MakeTileset(3, {{1, 0, 0, 0, 2, 3}, {2, 0, 0, 0, 1, 3}, {3, 0, 0, 0, -1, 50}}));
    map->LevelMap.Cells = blinkerFirst ? std::vector<int32_t>{1, 3} : std::vector<int32_t>{3, 1};
    map->InitAutoTogglers();
    std::string shown;
    for (int tick = 0; tick < 9; ++tick) {
      map->UpdateAutoTogglers();
      shown += std::to_string(map->GetLevelTile(blinkerFirst ? 0 : 1, 0));
    }
    return shown;
  };
  // The blinker's next toggler, appended behind the other entry, loses a tick in the same walk.
  EXPECT_EQ(chain(true), "112211122");
  // Appended while the last entry was handled, it is first counted in the next walk.
  EXPECT_EQ(chain(false), "112221112");
}

TEST(LevelMapToggles, TogglesOfOneTickCannotKeepAWalkGoing) {
  // Two cells whose tiles toggle into themselves every tick.
  Ref<TLevelMap> map = MakeMap(3, 1, MakeTileset(2, {{1, 0, 0, 0, -1, 1}, {2, 0, 0, 0, -1, 5}}));
  map->LevelMap.Cells = {1, 1, 2};
  map->InitAutoTogglers();
  for (int tick = 0; tick < 4; ++tick) {
    map->UpdateAutoTogglers();
    EXPECT_EQ(map->AutoTogglers.size(), 3u);
  }
}

TEST(LevelMapToggles, InfoAndMessageReplacement) {
  Ref<TLevelMap> map = MakeMap(4, 1, ToggleTiles());
  const int32_t message7 = MakeInfo(INFO_MESSAGE, 7), link7 = MakeInfo(INFO_TILE_LINK, 7);
  map->InfoLayer.Cells = {message7, link7, message7, MakeInfo(INFO_MESSAGE, 8)};
  map->ReplaceMessage(8, 0x1000009);  // only the low 24 bits of a number count
  EXPECT_EQ(map->InfoLayer.Cells, (std::vector<int32_t>{message7, link7, message7, MakeInfo(INFO_MESSAGE, 9)}));
  map->RemoveMessage(7);
  EXPECT_EQ(map->InfoLayer.Cells, (std::vector<int32_t>{0, link7, 0, MakeInfo(INFO_MESSAGE, 9)}));
  map->ReplaceInfo(link7, 42);
  EXPECT_EQ(map->InfoLayer.Cells, (std::vector<int32_t>{0, 42, 0, MakeInfo(INFO_MESSAGE, 9)}));
}

TEST(LevelMapToggles, ScriptVariables) {
  TLogCapture log;
  Ref<TLevelMap> map = MakeMap(4, 3, ToggleTiles());
  map->SetScriptVar(3, -2);
  EXPECT_EQ(map->GetScriptVar(3), -2);
  EXPECT_EQ(map->GetInfo(3, 0), MakeInfo(INFO_SCRIPT_VAR, 0xFFFE));
  EXPECT_EQ(map->GetInfo(3, 1), MakeInfo(INFO_SCRIPT_VAR, 0xFFFF));
  map->SetScriptVar(0, 0x12345678);
  EXPECT_EQ(map->GetScriptVar(0), 0x12345678);

  map->SetInfo(1, 0, MakeInfo(INFO_SCRIPT_VAR, 5));
  map->SetInfo(1, 1, MakeTileLink(5, 0));
  EXPECT_EQ(map->GetScriptVar(1), 0);
  EXPECT_EQ(map->GetScriptVar(2), 0);
  const std::vector<int32_t> before = map->InfoLayer.Cells;
  map->SetScriptVar(4, 1);
  map->SetScriptVar(-1, 1);
  EXPECT_EQ(map->GetScriptVar(4), 0);
  EXPECT_EQ(map->InfoLayer.Cells, before);
  EXPECT_EQ(log.Lines(),
            "LevelMap :: WARNING: Trying to get uninitialized script variable number 1\n"
            "LevelMap :: WARNING: Trying to get uninitialized script variable number 2\n"
            "LevelMap :: ERROR: Trying to set unsupported script variable number 4 to value 1\n"
            "LevelMap :: ERROR: Trying to set unsupported script variable number -1 to value 1\n"
            "LevelMap :: ERROR: Trying to get unsupported script variable number 4\n");

  // A map of one row has no room for the high halves.
  Ref<TLevelMap> flat = MakeMap(2, 1, ToggleTiles());
  flat->SetScriptVar(0, 7);
  EXPECT_EQ(flat->GetScriptVar(0), 0);
}

}  // namespace
}  // namespace mx
