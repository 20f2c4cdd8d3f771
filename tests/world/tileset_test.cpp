/*
 * Builds tileset files byte by byte, loads them and checks the tiles, queries, animation, pictures
 * and error boxes that result. Records start as TRecord values, TilesetFile lays them out for a
 * version, and Load writes the file, reads it and checks whether loading succeeded. Loading a
 * tileset also loads its picture, and the number of cells in that picture limits which frames can
 * be shown, so the fixture writes a picture before the tests run. Other tests fill a TTileSet by
 * hand or import it from an INI file.
 */
#include "world/tileset.h"

#include <gtest/gtest.h>

#include "core/ini_parser.h"
#include "platform/type_id.h"
#include "world/tile_codes.h"
#include "world/tileset_pictures.h"
#include "world/world_types.h"
#include "world_test_support.h"

namespace mx {
namespace {

using test::TBoxes;
using test::TBytes;
using test::TDataFolder;

// The defaults describe a plain tile that shows cell 0 and toggles into itself. Cells must hold 1
// to 256 entries, because the file stores their number minus one in a byte.
struct TRecord {
  int32_t ID = 0;
  uint8_t Collision = 0, AnimDelay = 0, TileGroup = 0, TileType = 0, Flags = 0;
  int32_t ToggleTile = -1;
  uint16_t ToggleDelay = 0;
  std::vector<int32_t> Cells = {0};
};

// A tileset file as a given version lays it out.
std::string TilesetFile(uint8_t version, const std::string& image, int32_t maxTile, const std::vector<TRecord>& records,
                        int32_t edgeTile = 0) {
  TBytes b;
  b.Byte(version).Text(image).Int(edgeTile).Int(maxTile).Int(static_cast<int64_t>(records.size()));
  for (const TRecord& r : records) {
    b.Int(r.ID).Byte(r.Collision).Byte(r.AnimDelay).Byte(r.TileGroup);
    // The layout depends on the version: TileType is present from version 2, ToggleDelay from
    // version 3 and Flags in version 4 alone.
    if (version >= 2) b.Byte(r.TileType);
    if (version == 4) b.Byte(r.Flags);
    b.Int(r.ToggleTile);
    if (version >= 3) b.Short(r.ToggleDelay);
    // Three cells are stored as 2, which lets one byte describe 1 to 256 frames.
    b.Byte(static_cast<uint32_t>(r.Cells.size() - 1));
    for (int32_t c : r.Cells) b.Int(c);
  }
  return b.Data;
}

class TilesetTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterWorldTypes();
    // With tiles of 16 by 16 pixels this gives 6 columns and 4 rows, the 24 cells that the tests
    // expect.
    data.WritePicture("Tileset/pic.png", 96, 64);
  }
  // Loads a file placed at Tileset/t.til through the data paths.
  Ref<TTileSet> Load(const std::string& bytes, bool expectOk = true) {
    data.Write("Tileset/t.til", bytes);
    Ref<TTileSet> set = New<TTileSet>();
    // The ASSERT macros cannot be used in a function that returns a value, so the set is returned
    // even after a failed load.
    EXPECT_EQ(set->LoadTileset("Tileset/t.til", 0), expectOk);
    return set;
  }
  TDataFolder data;
  TBoxes boxes;
};

TEST_F(TilesetTest, EveryVersionReadsItsFields) {
  TRecord r;
  r.ID = 2;
  r.Collision = 7;
  r.AnimDelay = 4;
  r.TileGroup = 3;
  // 0x85 is bit 7 plus 5. Versions 2 and 3 split it into type 5 and flag 1; version 4 keeps the
  // byte whole and takes the flags from their own byte.
  r.TileType = 0x85;
  r.Flags = 2;
  r.ToggleTile = 9;
  r.ToggleDelay = 300;
  r.Cells = {5, 6, 7};
  struct TCase {
    uint8_t Version;
    uint8_t TileType, Flags;
    uint16_t ToggleDelay;
  };
  // Version 0 reads like 1; in versions 2 and 3 bit 7 of the type means "in front".
  for (const TCase& c : {TCase{0, 0, 0, 0}, TCase{1, 0, 0, 0}, TCase{2, 5, 1, 0}, TCase{3, 5, 1, 300},
                         TCase{4, 0x85, 2, 300}}) {
    SCOPED_TRACE(static_cast<int>(c.Version));
    // The 3 is the highest tile number and not a count, so the array gets four places and the
    // single record fills place 2.
    Ref<TTileSet> set = Load(TilesetFile(c.Version, "pic", 3, {r}, 17));
    EXPECT_EQ(set->ImageFile, "pic");
    EXPECT_EQ(set->EdgeTile, 17);
    EXPECT_EQ(set->MaxTile, 3);
    ASSERT_EQ(set->Tiles.size(), 4u);
    const TTile* t = set->Tile(2);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ID, 2);
    EXPECT_EQ(t->Collision, 7);
    EXPECT_EQ(t->AnimDelay, 4);
    EXPECT_EQ(t->TileGroup, 3);
    EXPECT_EQ(t->TileType, c.TileType);
    EXPECT_EQ(t->Flags, c.Flags);
    EXPECT_EQ(t->ToggleTile, 9);
    EXPECT_EQ(t->ToggleDelay, c.ToggleDelay);
    EXPECT_EQ(t->ImageIndex, (std::vector<int32_t>{5, 6, 7}));
    ASSERT_EQ(set->AnimatedTiles.size(), 1u);
    // The list refers to the tile itself and not to a copy, so animating it changes what the tile
    // number shows.
    EXPECT_EQ(set->AnimatedTiles[0].Get(), t);
    EXPECT_EQ(set->TileCells, 24);
    ASSERT_TRUE(set->TilePic);
    EXPECT_EQ(set->TilePic->Frames(), 24);
  }
  EXPECT_TRUE(boxes.Texts.empty());
}

TEST_F(TilesetTest, SparseTilesQueryAndWriteBackByteIdentical) {
  TRecord a, b, c;
  a.ID = 0;
  a.Collision = 1;
  a.Flags = 1;
  b.ID = 4;
  b.TileType = 22;
  b.TileGroup = 6;
  b.ToggleTile = 0;
  b.ToggleDelay = 30;
  b.Cells = {3, 4};
  b.AnimDelay = 8;
  c.ID = 10;
  c.Collision = 25;
  c.Cells = {23};
  const std::string file = TilesetFile(4, "pic", 10, {a, b, c}, 2);
  Ref<TTileSet> set = Load(file);
  ASSERT_EQ(set->Tiles.size(), 11u);
  // Numbers 0 to 10 make 11 places, of which three hold tiles.
  EXPECT_EQ(std::count(set->Tiles.begin(), set->Tiles.end(), nullptr), 8);

  EXPECT_EQ(set->GetCollisionInfo(0), 1);
  EXPECT_EQ(set->IsForeground(0), 1);
  EXPECT_EQ(set->GetTileInfo(4), 22);
  EXPECT_EQ(set->GetTileGroup(4), 6);
  EXPECT_EQ(set->GetToggledTile(4), 0);
  EXPECT_EQ(set->GetToggledTile(10), 10);  // -1 toggles into itself
  EXPECT_EQ(set->GetAutoTogglerDelay(4), 30);
  EXPECT_EQ(set->GetImageIndex(10), 23);
  // Empty numbers and numbers outside the array answer 0 everywhere.
  for (int32_t n : {1, 5, 9, 11, -1, 1 << 30}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(set->GetCollisionInfo(n), 0);
    EXPECT_EQ(set->GetTileInfo(n), 0);
    EXPECT_EQ(set->IsForeground(n), 0);
    EXPECT_EQ(set->GetTileGroup(n), 0);
    EXPECT_EQ(set->GetToggledTile(n), 0);
    EXPECT_EQ(set->GetAutoTogglerDelay(n), 0);
    EXPECT_EQ(set->GetImageIndex(n), 0);
  }

  // The file comes back unchanged because it is already version 4 and its records are in ascending
  // order, as the writer puts them out. Empty places get no record.
  ASSERT_EQ(set->SaveTileset(data / "out.til"), 1);
  EXPECT_EQ(test::ReadFileBytes(data / "out.til"), file);
}

TEST_F(TilesetTest, OlderVersionsAreWrittenAsVersionFour) {
  TRecord r;
  r.ID = 1;
  // Bit 7 plus 3: the old form of type 3 in front, which the writer has to store as type 3 and
  // flag 1.
  r.TileType = 0x83;
  r.ToggleTile = 0;
  r.Cells = {1, 2};
  Ref<TTileSet> set = Load(TilesetFile(2, "pic", 1, {r}));
  ASSERT_EQ(set->SaveTileset(data / "out.til"), 1);
  r.TileType = 3;
  r.Flags = 1;
  EXPECT_EQ(test::ReadFileBytes(data / "out.til"), TilesetFile(4, "pic", 1, {r}));
}

TEST_F(TilesetTest, OnlyTilesWithFramesAndADelayAnimate) {
  TRecord still, slow, oneFrame, fast;
  still.ID = 0;
  still.Cells = {1, 2};
  slow.ID = 1;
  slow.AnimDelay = 3;
  slow.Cells = {1, 2, 3};
  oneFrame.ID = 2;
  oneFrame.AnimDelay = 3;
  fast.ID = 3;
  fast.AnimDelay = 3;
  fast.Cells = {4, 5};
  Ref<TTileSet> set = Load(TilesetFile(4, "pic", 3, {still, slow, oneFrame, fast}));
  // The tile with frames but no delay and the one with a delay but a single frame are both left
  // out.
  ASSERT_EQ(set->AnimatedTiles.size(), 2u);
  EXPECT_EQ(set->AnimatedTiles[0]->ID, 1);
  EXPECT_EQ(set->AnimatedTiles[1]->ID, 3);

  std::vector<int32_t> slowCells, fastCells;
  // The clock moves before the cells are read, so the first entry belongs to tick 1. At tick 6 the
  // slow tile reaches its third frame, while the fast one has only two and returns to its first.
  for (int tick = 0; tick < 7; ++tick) {
    set->Animate();
    slowCells.push_back(set->GetImageIndex(1));
    fastCells.push_back(set->GetImageIndex(3));
  }
  // Tiles of one delay change frame in the same ticks: 3 and 6.
  EXPECT_EQ(slowCells, (std::vector<int32_t>{1, 1, 2, 2, 2, 3, 3}));
  EXPECT_EQ(fastCells, (std::vector<int32_t>{4, 4, 5, 5, 5, 4, 4}));
  EXPECT_EQ(set->GetImageIndex(0), 1);
}

TEST(Tileset, AnimationClockKeepsTwentyFourBits) {
  TTileSet set;
  // Starting two steps before the end shows the wrap: 0xFFFFFE, 0xFFFFFF, then 0. It also shows
  // that a set without tiles can be animated.
  set.AnimTick = 0xFFFFFE;
  set.Animate();
  EXPECT_EQ(set.AnimTick, 0xFFFFFF);
  set.Animate();
  EXPECT_EQ(set.AnimTick, 0);
}

TEST(Tileset, CellsOfInvisibleAndDamagedTiles) {
  TTileSet set;
  // Nothing is loaded here, so the limits that loading would set are given by hand. With 10 cells
  // the valid ones are 0 to 9.
  set.MaxTile = 3;
  set.TileCells = 10;
  for (int32_t i = 0; i <= 3; ++i) {
    Ref<TTile> t = New<TTile>();
    t->ID = i;
    // Tiles 0 and 3 ask for cell 7, tile 1 for cell 10 and tile 2 for cell -4.
    t->ImageIndex = {i == 1 ? 10 : i == 2 ? -4 : 7};
    set.Tiles.push_back(t);
  }
  set.Tiles[3]->Flags = TILEFLAG_INVISIBLE;
  EXPECT_EQ(set.GetImageIndex(0), 7);
  EXPECT_EQ(set.GetImageIndex(1), 0);  // not below TileCells
  EXPECT_EQ(set.GetImageIndex(2), 0);  // negative
  EXPECT_EQ(set.GetImageIndex(3), 0);
  // Lifts the effect of the flag: tile 3 now shows its own cell.
  set.IgnoreVisibility = 1;
  EXPECT_EQ(set.GetImageIndex(3), 7);

  // A tile made without frames, or with a frame index beyond them, shows cell 0 and animates
  // without running off its frames.
  TTile bare;
  bare.AnimDelay = 1;
  EXPECT_EQ(bare.GetImageIndex(1), 0);
  bare.Animate(1);
  bare.ImageIndex = {4, 5};
  // Index 9 lies past the two frames, so cell 0 is shown until the next Animate brings the index
  // back to the first frame.
  bare.AnimIndex = 9;
  EXPECT_EQ(bare.GetImageIndex(1), 0);
  bare.Animate(1);
  EXPECT_EQ(bare.GetImageIndex(1), 4);
}

TEST_F(TilesetTest, PictureSizeMustBeAMultipleOfTheTileSize) {
  data.WritePicture("Tileset/odd.png", 100, 64);
  // A highest number of -1 with no records is a valid empty tileset, so the load fails for the
  // picture alone: 100 is not a multiple of 16.
  Ref<TTileSet> set = Load(TilesetFile(4, "odd", -1, {}), false);
  ASSERT_EQ(boxes.Texts.size(), 1u);
  EXPECT_EQ(boxes.Texts[0], "CRITICAL ERROR:\nTileset image size is no multiple of tile size.\nFile: Tileset/odd.png");

  // With 20 by 32 tiles the same picture is fine.
  GlobalConsts->TILE_WIDTH = 20;
  GlobalConsts->TILE_HEIGHT = 32;
  // The image name is still in the set after the failed load, so the picture can be loaded again
  // by itself with the new tile size.
  EXPECT_TRUE(set->LoadGraphics("Tileset/", 0));
  // 100 / 20 = 5 columns and 64 / 32 = 2 rows.
  EXPECT_EQ(set->TileCells, 10);
  ASSERT_TRUE(set->TilePic);
  ASSERT_TRUE(set->TilePic->Frame(6));
  // Cells run left to right, then top to bottom: cell 6 starts at (20, 32).
  EXPECT_EQ(set->TilePic->Frame(6)->Width(), 20);
  // The test picture holds each pixel's own position in its colour, x in the second-lowest byte
  // and y in the lowest, so this value shows where the cell was cut from.
  EXPECT_EQ(set->TilePic->Frame(6)->ReadPixel(0, 0), 0xFF000000u | (20u << 8) | 32u);
}

TEST_F(TilesetTest, DirectMeansTheFileSystem) {
  data.Write("elsewhere/mine.til", TilesetFile(4, "pic", 0, {TRecord{}}));
  // Through the data paths a name is relative to them; direct, it is a path of the file system.
  EXPECT_TRUE(New<TTileSet>()->LoadTileset("elsewhere/mine.til", 0));
  EXPECT_FALSE(New<TTileSet>()->LoadTileset("elsewhere/mine.til", 1));
  Ref<TTileSet> set = New<TTileSet>();
  EXPECT_TRUE(set->LoadTileset(data / "elsewhere/mine.til", 1));
  EXPECT_EQ(set->TileCells, 24);  // the picture still comes from the data paths
  EXPECT_TRUE(set->LoadGraphics(data / "Tileset/", 1));
  EXPECT_FALSE(set->LoadGraphics("Tileset/", 1));
}

TEST_F(TilesetTest, FilesThatCannotBeUsedShowTheirBox) {
  TRecord r;
  r.Cells = {1, 2, 3};
  const std::string good = TilesetFile(4, "pic", 0, {r});
  struct TCase {
    const char* What;
    std::string Bytes;
    std::string Box;
  };
  const std::string damaged = "CRITICAL ERROR:\nTileSet file is damaged.\nFile: Tileset/t.til";
  // The cuts counted from the end rest on 4 bytes per frame: taking 12 removes all three frames
  // but leaves the count that promises them, and taking 5 ends inside the second frame. The first
  // 14 bytes end inside the highest tile number, which starts after 1 + 4 + 3 + 4 = 12.
  const std::vector<TCase> cases = {
      {"unknown version", TilesetFile(5, "pic", 0, {r}),
       "CRITICAL ERROR:\nTileSet file has an unknown version number.\nFile: Tileset/t.til"},
      {"empty file", "", damaged},
      {"name longer than the file", TBytes().Byte(4).Int(1000).Raw("pic").Data, damaged},
      {"header cut short", good.substr(0, 14), damaged},
      {"record cut short", good.substr(0, good.size() - 5), damaged},
      {"frames beyond the end", good.substr(0, good.size() - 12), damaged},
      {"more records than bytes", TBytes().Byte(4).Text("pic").Int(0).Int(0).Int(0x7FFFFFFF).Data, damaged},
      {"negative record count", TBytes().Byte(4).Text("pic").Int(0).Int(0).Int(-1).Data, damaged},
      {"huge tile array", TBytes().Byte(4).Text("pic").Int(0).Int(0x7FFFFFFF).Int(0).Data, damaged},
      {"tile array below empty", TBytes().Byte(4).Text("pic").Int(0).Int(-2).Int(0).Data, damaged},
      {"missing picture", TilesetFile(4, "none", 0, {r}),
       "CRITICAL ERROR:\nTileset image file not found.\nFile: Tileset/none.png"},
      {"picture outside the folder", TilesetFile(4, "../Tileset/pic", 0, {r}),
       "CRITICAL ERROR:\nTileset image file not found.\nFile: Tileset/../Tileset/pic.png"},
  };
  // A highest number of -1 still means an empty set, so -2 is the first value that counts as
  // damage.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    boxes.Texts.clear();
    Load(c.Bytes, false);
    // One box per failure means that the load ends at its first error.
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(boxes.Texts[0], c.Box);
  }
  boxes.Texts.clear();
  EXPECT_FALSE(New<TTileSet>()->LoadTileset("Tileset/missing.til", 0));
  EXPECT_EQ(boxes.Texts, std::vector<std::string>{"CRITICAL ERROR:\nTileSet could not be read.\nFile: Tileset/missing.til"});
}

TEST_F(TilesetTest, RecordsOutsideTheArrayAreDropped) {
  TRecord inside, below, above;
  inside.ID = 1;
  below.ID = -1;
  below.AnimDelay = 1;
  below.Cells = {1, 2};
  above.ID = 2;
  above.AnimDelay = 1;
  above.Cells = {1, 2};
  // Numbers -1 and 2 lie just outside the array of 0 and 1. Both records would animate if they
  // were kept, so the empty list shows that they are gone, and the record between them shows that
  // they were read through correctly.
  Ref<TTileSet> set = Load(TilesetFile(4, "pic", 1, {below, inside, above}));
  EXPECT_FALSE(set->Tile(0));
  EXPECT_TRUE(set->Tile(1));
  EXPECT_TRUE(set->AnimatedTiles.empty());
}

TEST_F(TilesetTest, WriterKeepsEveryTileReadable) {
  TTileSet set;
  set.ImageFile = "pic";
  set.MaxTile = 1;
  // Tile 0 has no frames and tile 1 gets 300, and neither number fits the stored byte. The writer
  // gives the first one frame with cell 0 and cuts the second to 256.
  set.Tiles = {New<TTile>(), New<TTile>()};
  set.Tiles[1]->ID = 1;
  set.Tiles[1]->ImageIndex.assign(300, 7);
  ASSERT_EQ(set.SaveTileset(data / "out.til"), 1);
  Ref<TTileSet> back = Load(test::ReadFileBytes(data / "out.til"));
  ASSERT_TRUE(back->Tile(0) && back->Tile(1));
  EXPECT_EQ(back->Tile(0)->ImageIndex, std::vector<int32_t>{0});
  EXPECT_EQ(back->Tile(1)->ImageIndex, std::vector<int32_t>(256, 7));

  EXPECT_EQ(set.SaveTileset(data / "no/such/folder/out.til"), 0);
}

TEST_F(TilesetTest, IniImportGivesEveryNumberATile) {
  // Tiles 0 and 2 have no section and Tile1 leaves out Image1, so missing sections and missing
  // keys are both covered. Animate is the number of the last frame: 2 means Image0 to Image2.
  data.Write("import.ini",
             "[TileSet]\r\nMaxTile=3\r\nEdgeTile=2\r\nImageFile=pic\r\n"
             "[Tile1]\r\nCollision=6\r\nAnimDelay=5\r\nTileInfo=33\r\nFlags=3\r\nTileGroup=4\r\n"
             "ToggleTile=2\r\nToggleDelay=70000\r\nAnimate=2\r\nImage0=8\r\nImage2=9\r\n"
             "[Tile3]\r\nAnimate=1\r\nImage1=4\r\n");
  TTileSet set;
  set.LoadTilesetIni(data / "import.ini");
  EXPECT_EQ(set.MaxTile, 3);
  EXPECT_EQ(set.EdgeTile, 2);
  EXPECT_EQ(set.ImageFile, "pic");
  ASSERT_EQ(set.Tiles.size(), 4u);
  for (int32_t i = 0; i < 4; ++i) {
    ASSERT_TRUE(set.Tile(i));
    EXPECT_EQ(set.Tile(i)->ID, i);
  }
  const TTile& t = *set.Tile(1);
  EXPECT_EQ(t.Collision, 6);
  EXPECT_EQ(t.AnimDelay, 5);
  EXPECT_EQ(t.TileType, 33);
  EXPECT_EQ(t.Flags, 3);
  EXPECT_EQ(t.TileGroup, 4);
  EXPECT_EQ(t.ToggleTile, 2);
  // The field is 16 bits wide, so 70000 - 65536 = 4464 is left.
  EXPECT_EQ(t.ToggleDelay, 70000 & 0xFFFF);
  EXPECT_EQ(t.ImageIndex, (std::vector<int32_t>{8, 0, 9}));
  // A missing section gives the defaults.
  EXPECT_EQ(set.Tile(0)->ToggleTile, -1);
  EXPECT_EQ(set.Tile(0)->ImageIndex, std::vector<int32_t>{0});
  // Animated when it has frames, whatever its delay.
  ASSERT_EQ(set.AnimatedTiles.size(), 2u);
  EXPECT_EQ(set.AnimatedTiles[1]->ID, 3);
  EXPECT_EQ(set.TileCells, 24);

  // The tile count of a mistyped file is cut.
  data.Write("huge.ini", "[TileSet]\r\nMaxTile=2000000000\r\nImageFile=pic\r\n");
  // The same set is imported again, so the second import must replace the earlier tiles and not
  // add to them; the exact array size below depends on it.
  set.LoadTilesetIni(data / "huge.ini");
  EXPECT_EQ(set.MaxTile, TTileSet::MAX_TILE_NUMBER);
  EXPECT_EQ(set.Tiles.size(), static_cast<size_t>(TTileSet::MAX_TILE_NUMBER) + 1);
}

TEST(Tileset, TileTypeNames) {
  // Many pairs sit at the edge of a group: 16 is the last gem socket and 17 has no meaning. -1 and
  // 256 lie outside what a tile's type byte can hold.
  const std::vector<std::pair<int32_t, std::string>> names = {
      {0, "nothing"},        {1, "teleport"},
      {5, "big switch"},     {7, "toggled by landing or walking"},
      {9, "shootable"},      {10, "gem socket 0"},
      {16, "gem socket 6"},  {17, "UNDEFINED!"},
      {20, "ammo"},          {21, "extralife"},
      {25, "bonus 1000"},    {28, "lifedrop"},
      {29, "token"},         {30, "UNDEFINED!"},
      {32, "direction: left"}, {36, "direction: up & left"},
      {40, "direction: turn around"}, {41, "direction: nothing (stop)"},
      {42, "UNDEFINED!"},    {48, "keygem 0"},
      {54, "keygem 6"},      {55, "UNDEFINED!"},
      {-1, "UNDEFINED!"},    {256, "UNDEFINED!"}};
  for (const auto& [code, name] : names) EXPECT_EQ(GetTileTypeName(code), name) << code;
}

TEST(TilesetPictures, BuiltInPicturesFollowTheCodes) {
  // Must run before the two loads below, which ask for the pictures by their incbin:: names.
  RegisterTilesetPictures();
  Ref<TPixmap> colpics = LoadPixmap("incbin::incbin/colpics.png");
  Ref<TPixmap> types = LoadPixmap("incbin::incbin/tiletypes.png");
  ASSERT_TRUE(colpics && types);
  // 432 / 16 = 27 collision cells in one row, and 288 by 64 pixels are 18 by 4 = 72 type cells.
  // The loops below run over these numbers.
  EXPECT_EQ(colpics->Width(), 432);
  EXPECT_EQ(colpics->Height(), 16);
  EXPECT_EQ(types->Width(), 288);
  EXPECT_EQ(types->Height(), 64);

  // The top byte of a pixel is its alpha, and any value above 0 counts as visible.
  auto opaque = [](const TPixmap& p, int x, int y) { return (p.ReadPixel(x, y) >> 24) != 0; };
  auto used = [&](const TPixmap& p, int cx, int cy) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (opaque(p, cx * 16 + x, cy * 16 + y)) return true;
    return false;
  };
  // Each collision cell shows what its type blocks.
  EXPECT_FALSE(used(*colpics, 0, 0));
  // A pixel is found at cell times 16 plus its offset: 2 * 16 + 15 = 47 is the right-hand column
  // of cell 2, which is clear in row 6 and drawn in row 7.
  EXPECT_TRUE(opaque(*colpics, 16 + 0, 0));
  EXPECT_TRUE(opaque(*colpics, 2 * 16 + 15, 7));
  EXPECT_FALSE(opaque(*colpics, 2 * 16 + 15, 6));
  EXPECT_TRUE(opaque(*colpics, 8 * 16 + 5, 0));
  EXPECT_FALSE(opaque(*colpics, 8 * 16 + 5, 1));
  for (int t = 1; t < 27; ++t) EXPECT_TRUE(used(*colpics, t, 0)) << t;
  // Tile-type cells are counted row by row; codes without meaning stay clear.
  for (int code = 0; code < 72; ++code)
    EXPECT_EQ(used(*types, code % 18, code / 18), GetTileTypeName(code) != "UNDEFINED!" && code != 0) << code;
}

}  // namespace
}  // namespace mx
