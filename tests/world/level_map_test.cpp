/*
 * Checks the collision tests of a level map, the access to its tile layers, and how its tileset is
 * found and loaded. A pixel query goes from the pixel to a cell, from the cell's tile number
 * through the tileset to a collision type, and from there to a rule for the offset within the
 * 16-pixel tile. The coarse query answers for the whole cell, so a caller knows whether the pixel
 * test is needed. Numbers and positions outside the map or tileset read as 0 along this path, and
 * the tests rely on that at the edges.
 */
#include "world/level_map.h"

#include <gtest/gtest.h>

#include "platform/type_id.h"
#include "world/tile_codes.h"
#include "world/world_types.h"
#include "world_test_support.h"

namespace mx {
namespace {

using test::MakeMap;
using test::MakeTileset;
using test::TTileDef;

// The probe directions are bits, so L | R asks for both sides in one call.
constexpr uint8_t U = PROBE_UP, D = PROBE_DOWN, L = PROBE_LEFT, R = PROBE_RIGHT;

// Tile n has collision type n for n = 0 to 27; row 1 of the map shows them side by side, and
// column 0 of row 0 is solid.
Ref<TLevelMap> CollisionMap() {
  std::vector<TTileDef> defs;
  for (int32_t t = 0; t <= 27; ++t) defs.push_back({t, static_cast<uint8_t>(t)});
  // With one type per column, type t covers the pixels x = 16 * t to 16 * t + 15 and y = 16 to 31.
  Ref<TLevelMap> map = MakeMap(28, 2, MakeTileset(27, defs));
  for (int32_t t = 0; t <= 27; ++t) map->SetLevelTile(t, 1, t);
  map->SetLevelTile(0, 0, COL_SOLID);
  return map;
}

// SetUp runs before each test, so the type registration has to stand repeated calls, and changes
// to the constants do not carry over into the next test.
class LevelMapTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterWorldTypes();
    GlobalConsts = New<TGlobalConsts>();
  }
};

TEST_F(LevelMapTest, PixelCollisionOfEveryType) {
  struct TCase {
    int Type, Dx, Dy;
    uint8_t Probe;
    bool Blocks;
  };
  // For slopes the rows sit on both sides of the edge. Types 2 to 7 block from a line downwards:
  // type 2 has its line at dx / 2, so at dx 15 the offset 7 blocks and 6 does not. Types 9 to 14
  // block from a line upwards. Types 16 to 21 block only on the line itself and only for a
  // downward probe: type 16 at dx 15 blocks at 7, but not at 8.
  const std::vector<TCase> cases = {
      {0, 0, 0, D, false},    {1, 0, 0, 0, true},     {1, 15, 15, U, true},
      {2, 15, 7, 0, true},    {2, 15, 6, 0, false},   {2, 0, 0, 0, true},
      {3, 0, 8, 0, true},     {3, 0, 7, 0, false},    {3, 15, 15, 0, true},  {3, 15, 14, 0, false},
      {4, 0, 15, 0, true},    {4, 0, 14, 0, false},   {4, 15, 8, 0, true},   {4, 15, 7, 0, false},
      {5, 15, 0, 0, true},    {5, 0, 7, 0, true},     {5, 0, 6, 0, false},
      {6, 5, 5, 0, true},     {6, 5, 4, 0, false},
      {7, 15, 0, 0, true},    {7, 10, 5, 0, true},    {7, 10, 4, 0, false},
      {8, 3, 0, D, true},     {8, 3, 0, U, false},    {8, 3, 0, L | R, false}, {8, 3, 1, D, false},
      {9, 0, 15, 0, true},    {9, 15, 8, 0, true},    {9, 15, 9, 0, false},
      {10, 0, 7, 0, true},    {10, 0, 8, 0, false},   {10, 15, 0, 0, true},  {10, 15, 1, 0, false},
      {11, 15, 7, 0, true},   {11, 15, 8, 0, false},  {11, 0, 0, 0, true},   {11, 0, 1, 0, false},
      {12, 0, 8, 0, true},    {12, 0, 9, 0, false},   {12, 15, 15, 0, true},
      {13, 0, 15, 0, true},   {13, 15, 0, 0, true},   {13, 15, 1, 0, false},
      {14, 15, 15, 0, true},  {14, 0, 1, 0, false},
      {15, 7, 7, 0, true},
      {16, 15, 7, D, true},   {16, 15, 8, D, false},  {16, 15, 7, U, false},
      {17, 0, 8, D, true},    {17, 15, 15, D, true},  {17, 15, 14, D, false},
      {18, 0, 15, D, true},   {18, 15, 8, D, true},   {18, 15, 9, D, false},
      {19, 15, 0, D, true},   {19, 0, 7, D, true},    {19, 0, 8, D, false},
      {20, 4, 4, D, true},    {20, 4, 5, D, false},   {20, 4, 4, U, false},
      {21, 15, 0, D, true},   {21, 0, 15, D, true},   {21, 0, 14, D, false},
      {22, 3, 15, U, true},   {22, 3, 15, D, false},  {22, 3, 14, U, false},
      {23, 3, 3, U | D, false}, {23, 3, 15, U | D, false},
      {24, 3, 3, U | D, false}, {24, 0, 0, U | D, false},
      {25, 0, 8, 0, true},    {25, 0, 7, 0, false},
      {26, 0, 8, D, true},    {26, 0, 8, U, false},   {26, 0, 9, D, false},
      {27, 0, 0, U | D, false},
  };
  Ref<TLevelMap> map = CollisionMap();
  // Type 6 at offset (5, 5) becomes the pixel (101, 21): column 6, row 1.
  for (const TCase& c : cases)
    EXPECT_EQ(map->IsBlocking(c.Type * 16 + c.Dx, 16 + c.Dy, c.Probe), c.Blocks)
        << "type " << c.Type << " at (" << c.Dx << ", " << c.Dy << ") probe " << int{c.Probe};
}

TEST_F(LevelMapTest, PixelsLeftOfAndAboveTheMapFallIntoColumnAndRowZero) {
  Ref<TLevelMap> map = CollisionMap();
  // Integer division rounds towards zero, so -3 / 16 is column 0 and the offset stays -3. Only
  // from -16 on does the division give -1, which lies outside the map.
  EXPECT_TRUE(map->IsBlocking(-3, 5, 0));  // column 0 with dx = -3, over a solid tile
  EXPECT_TRUE(map->IsBlocking(5, -15, 0));
  EXPECT_FALSE(map->IsBlocking(-16, 5, 0));
  EXPECT_FALSE(map->IsBlocking(5, -16, 0));
  // 448 is the first pixel right of the 28 columns, and 32 the first below the two rows.
  EXPECT_FALSE(map->IsBlocking(28 * 16, 16, 0));
  EXPECT_FALSE(map->IsBlocking(16, 2 * 16, 0));
  // A slope's rule runs on past the tile's edge for negative offsets: type 6 at dx = -3.
  map->SetLevelTile(0, 0, COL_SLOPE_FALLING_STEEP);
  // The rule dy >= dx holds as 0 >= -3.
  EXPECT_TRUE(map->IsBlocking(-3, 0, 0));
}

TEST_F(LevelMapTest, CoarseTestByProbe) {
  Ref<TLevelMap> map = CollisionMap();
  for (int32_t t = 0; t <= 27; ++t) {
    SCOPED_TRACE(t);
    const bool solid = t == 1 || t == 15;
    const bool free = t == 0 || t == 23 || t == 24 || t == 27;
    const bool down = t == 8 || (t >= 16 && t <= 21) || t == 26;
    const bool up = t == 22;
    // The coarse answer is 1 for a tile that blocks everywhere, 0 for one that never blocks this
    // probe, and 2 where the pixel decides. One-way tiles count as free until the probe has their
    // direction: type 8 gives 0 for L, R and U, but 2 for D.
    const uint8_t whole = solid ? 1 : free || down || up ? 0 : 2;
    EXPECT_EQ(map->TileIsBlocking(t, 1, L), whole);
    EXPECT_EQ(map->TileIsBlocking(t, 1, R), whole);
    EXPECT_EQ(map->TileIsBlocking(t, 1, D), down ? 2 : whole);
    EXPECT_EQ(map->TileIsBlocking(t, 1, U), up ? 2 : whole);
  }
  EXPECT_EQ(map->TileIsBlocking(-1, 1, L), 0);
  EXPECT_EQ(map->TileIsBlocking(1, 2, L), 0);
}

TEST_F(LevelMapTest, TileQueriesAndLayerAccessStayInsideTheMap) {
  // After the tile number, a definition gives collision type, tile type and group; what is left
  // out is 0.
  Ref<TLevelMap> map = MakeMap(3, 2, MakeTileset(5, {{1, COL_SOLID, TILE_DEADLY, 4}, {2, 0, TILE_POLE}}));
  map->SetLevelTile(0, 0, 1);
  map->SetLevelTile(1, 0, 2);
  map->SetLevelTile(2, 0, 4);  // defined by no tile
  map->SetLevelTile(0, 1, 99);  // beyond the tileset
  EXPECT_EQ(map->GetCollisionID(0, 0), COL_SOLID);
  EXPECT_EQ(map->GetTileType(0, 0), TILE_DEADLY);
  EXPECT_EQ(map->GetTileGroup(0, 0), 4);
  EXPECT_TRUE(map->IsHostile(0, 0));
  EXPECT_FALSE(map->IsHostile(1, 0));
  EXPECT_EQ(map->GetTileType(1, 0), TILE_POLE);
  // A gap in the tileset and a number past its end give the same answer, no collision and no type.
  for (auto [c, r] : {std::pair{2, 0}, std::pair{0, 1}}) {
    EXPECT_EQ(map->GetCollisionID(c, r), 0);
    EXPECT_EQ(map->GetTileType(c, r), 0);
  }

  map->SetBackTile(1, 1, 7);
  map->SetForeTile(2, 1, 8);
  map->SetInfo(0, 1, 9);
  EXPECT_EQ(map->BackgroundMap.Get(1, 1), 7);
  EXPECT_EQ(map->GetBackTile(1, 1), 7);
  EXPECT_EQ(map->GetForeTile(2, 1), 8);
  EXPECT_EQ(map->GetInfo(0, 1), 9);
  // The layer keeps the number 99 as it was set; only lookups through the tileset treat it as
  // nothing.
  EXPECT_EQ(map->GetLevelTile(0, 1), 99);

  // The cells lie in one flat vector, so an unchecked write to column 3 could change another cell
  // without any crash. Comparing whole layers before and after reveals that.
  const std::vector<std::vector<int32_t>> before = {map->BackgroundMap.Cells, map->LevelMap.Cells,
                                                    map->LevelOverMap.Cells, map->InfoLayer.Cells};
  for (auto [c, r] : {std::pair{-1, 0}, std::pair{3, 0}, std::pair{0, -1}, std::pair{0, 2}}) {
    SCOPED_TRACE(testing::Message() << c << ", " << r);
    map->SetLevelTile(c, r, 1);
    map->SetBackTile(c, r, 1);
    map->SetForeTile(c, r, 1);
    map->SetInfo(c, r, 1);
    EXPECT_EQ(map->GetLevelTile(c, r), 0);
    EXPECT_EQ(map->GetBackTile(c, r), 0);
    EXPECT_EQ(map->GetForeTile(c, r), 0);
    EXPECT_EQ(map->GetInfo(c, r), 0);
    EXPECT_EQ(map->GetCollisionID(c, r), 0);
    EXPECT_EQ(map->GetTileGroup(c, r), 0);
    EXPECT_EQ(map->GetTileType(c, r), 0);
  }
  EXPECT_EQ(before, (std::vector<std::vector<int32_t>>{map->BackgroundMap.Cells, map->LevelMap.Cells,
                                                       map->LevelOverMap.Cells, map->InfoLayer.Cells}));

  // Without a tileset nothing collides.
  map->FTileSet = nullptr;
  EXPECT_EQ(map->GetCollisionID(0, 0), 0);
  EXPECT_FALSE(map->IsBlocking(0, 0, 0));
}

TEST_F(LevelMapTest, SettingALevelTileQueuesItsAutomaticToggle) {
  // The last two numbers of tile 1 are the tile it turns into and the delay in ticks. Tile 2 has
  // no delay, so placing it queues nothing.
  Ref<TLevelMap> map = MakeMap(3, 2, MakeTileset(2, {{1, 0, 0, 0, 2, 30}, {2}}));
  map->SetLevelTile(2, 1, 2);
  EXPECT_TRUE(map->AutoTogglers.empty());
  map->SetLevelTile(2, 1, 1);
  ASSERT_EQ(map->AutoTogglers.size(), 1u);
  const TAutoToggler& t = *map->AutoTogglers.front();
  EXPECT_EQ(t.x, 2);
  EXPECT_EQ(t.y, 1);
  EXPECT_EQ(t.tick, 30);
  // The toggler remembers the tile it was made for, which lets it notice later that the cell holds
  // another one.
  EXPECT_EQ(t.tile, 1);
}

TEST_F(LevelMapTest, TilesetComesFromTheDataPathsByTheLevelsName) {
  test::TDataFolder data;
  test::TBoxes boxes;
  data.WritePicture("Tileset/pic.png", 32, 16);
  Ref<TTileSet> set = MakeTileset(1, {{1, COL_SOLID}});
  set->ImageFile = "pic";
  ASSERT_TRUE(set->SaveTileset(data / "Tileset/rocks.til"));
  // The map starts without a tileset, so the level tile is stored first and gets its collision
  // type only through the load.
  Ref<TLevelMap> map = MakeMap(2, 1, nullptr);
  map->Tileset = "rocks";
  map->SetLevelTile(1, 0, 1);
  ASSERT_TRUE(map->LoadTileset());
  EXPECT_EQ(map->GetCollisionID(1, 0), COL_SOLID);
  // A picture of 32 by 16 pixels holds two cells of 16 by 16.
  EXPECT_EQ(map->FTileSet->TileCells, 2);

  // The name may not lead out of the tileset folder.
  data.Write("rocks.til", test::ReadFileBytes(data / "Tileset/rocks.til"));
  map->Tileset = "../rocks";
  EXPECT_FALSE(map->LoadTileset());
  EXPECT_EQ(boxes.Texts, std::vector<std::string>{"CRITICAL ERROR:\nTileSet could not be read.\nFile: Tileset/../rocks.til"});
  // A failed load leaves a tileset object in place, so the pointer can still be used, but the old
  // definitions are gone: the cell that was solid now reads 0.
  ASSERT_TRUE(map->FTileSet);
  EXPECT_EQ(map->GetCollisionID(1, 0), 0);
}

TEST_F(LevelMapTest, ScriptsReachTheMapByName) {
  Ref<TLevelMap> map = MakeMap(3, 2, MakeTileset(1, {{1, COL_SOLID}}));
  const TTypeId* type = TTypeId::ForName("TLevelMap");
  ASSERT_TRUE(type);
  EXPECT_TRUE(type->Extends(*TTypeId::ForName("TLevel")));
  const TMethod* set = type->FindMethod("SetLevelTile");
  const TMethod* get = type->FindMethod("GetCollisionID");
  ASSERT_TRUE(set && get);
  // Column, row and tile number, in the order the method takes them. The getter below reuses the
  // first two through a shorter span.
  const TValue args[] = {TValue::OfLong(2), TValue::OfLong(1), TValue::OfLong(1)};
  set->Invoke(*map, args);
  EXPECT_EQ(get->Invoke(*map, std::span(args, 2)).AsLong(), COL_SOLID);
}

}  // namespace
}  // namespace mx
