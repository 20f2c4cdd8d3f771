// The sample game's level and tileset as the build writes them into Data/.
#include <gtest/gtest.h>

#include "core/path_manager.h"
#include "platform/files.h"
#include "world/level_map.h"
#include "world/tile_codes.h"
#include "world_test_support.h"

namespace mx {
namespace {

// Points the global path manager at the Data folder beside the program named by MARNOVEX_PROGRAM
// and starts from new constants, because the level and tileset names below are relative and both
// globals outlive a single test.
class SampleGameTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetPathManager();
    PathManager.AddPath(ExtractDir(MARNOVEX_PROGRAM) + "/Data");
    GlobalConsts = New<TGlobalConsts>();
  }
  void TearDown() override { ResetPathManager(); }
  test::TBoxes boxes;
};

TEST_F(SampleGameTest, MeadowLoadsWithItsTileset) {
  Ref<TLevelMap> map = TLevelMap::Create();
  ASSERT_TRUE(map->LoadLevel("Levels/meadow.map", 1, 0));
  EXPECT_EQ(map->Title, "Green Meadow");
  EXPECT_EQ(map->GetTitle("Levels/meadow.map"), "Green Meadow");
  EXPECT_EQ(map->MapWidth, 40);
  EXPECT_EQ(map->MapHeight, 15);
  ASSERT_TRUE(map->LoadTileset());
  EXPECT_EQ(map->FTileSet->TileCells, 16);
  EXPECT_EQ(map->FTileSet->EdgeTile, 3);
  EXPECT_TRUE(boxes.Texts.empty());

  // The border is solid, the ground grass, the hero starts above it.
  EXPECT_EQ(map->TileIsBlocking(0, 0, PROBE_LEFT), 1);
  EXPECT_EQ(map->GetCollisionID(5, 12), COL_SOLID);
  // IsBlocking takes pixels where the other queries here take cells. Cell times 16 plus 8 is the
  // middle of a cell, so cell 3 gives pixel 56.
  EXPECT_FALSE(map->IsBlocking(map->ZoltX * 16 + 8, map->ZoltY * 16 + 8, PROBE_DOWN));
  EXPECT_TRUE(map->IsHostile(31, 11));
  EXPECT_EQ(map->GetTileType(3, 9), TILE_MESSAGE);
  EXPECT_EQ(map->GetTileType(16, 4), TILE_BONUS_100);
  EXPECT_EQ(map->FTileSet->AnimatedTiles.size(), 1u);
}

TEST_F(SampleGameTest, TheSwitchOpensTheGateAndThePlatformsComeAndGo) {
  Ref<TLevelMap> map = TLevelMap::Create();
  ASSERT_TRUE(map->LoadLevel("Levels/meadow.map", 1, 0));
  ASSERT_TRUE(map->LoadTileset());
  // Comes after LoadTileset because the toggle delays are stored in the tiles.
  map->InitAutoTogglers();
  EXPECT_EQ(map->AutoTogglers.size(), 3u);
  for (int32_t row = 8; row <= 11; ++row) EXPECT_EQ(map->GetCollisionID(35, row), COL_SOLID) << row;
  EXPECT_TRUE(map->HandleToggle(10, 11));
  for (int32_t row = 8; row <= 11; ++row) EXPECT_EQ(map->GetCollisionID(35, row), COL_NONE) << row;

  EXPECT_EQ(map->GetCollisionID(30, 5), COL_PLATFORM_TOP);
  // Only the state after the ninetieth tick is checked, so the exact tick at which the platform
  // vanishes may change without breaking this test.
  for (int tick = 0; tick < 90; ++tick) map->UpdateAutoTogglers();
  EXPECT_EQ(map->GetCollisionID(30, 5), COL_NONE);
}

}  // namespace
}  // namespace mx
