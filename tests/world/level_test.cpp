/*
 * Loads, saves and reloads level files through TLevel and compares the results with bytes built by
 * hand. TLevelFile lays out the format without using the code it checks, so a reader and a writer
 * that share one mistake still disagree with it. A typical test sets a few of its fields, puts
 * Bytes() into the data folder, loads that file and looks at the level. Message boxes and log
 * lines are captured as well, because a refused file is judged by what it reports and not just by
 * the return value.
 */
#include "world/level.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>

#include "core/memory_stream.h"
#include "world/tile_codes.h"
#include "world/world_types.h"
#include "world_test_support.h"

namespace mx {
namespace {

using test::TBoxes;
using test::TBytes;
using test::TDataFolder;
using test::TLogCapture;
using Cells = std::vector<int32_t>;

// A level file as each version lays it out, built by hand from its parts.
struct TLevelFile {
  int32_t Version = 6;
  int32_t Width = 3, Height = 2;
  uint8_t Mask = 15;
  // Written from version 5 on. For older versions it must stay false, or LayerBytes would pack
  // layers that the header does not announce.
  bool Compressed = false;
  std::string Title = "Title", Tileset = "tiles", Background = "sky", Music = "tune";
  // The low four bits are ScrollX and the high four ScrollY, so 0x21 reads back as 1 and 2.
  uint8_t Scroll = 0x21;
  // A cell sits at column * Height + row: in a 3 by 2 map, column 2, row 1 is index 5.
  std::array<Cells, 4> Layers;  // column by column; empty = zeros of the size
  // Column, row and tick, 16 bits each. The tile is not in the file; the reader takes it from the
  // level layer.
  std::vector<std::array<uint16_t, 3>> Toggles;
  int32_t ZoltX = 1, ZoltY = 1;
  std::vector<std::array<int32_t, 3>> Actors;  // ID, column, row
  std::array<int32_t, 5> Editor = {10, 20, 3, 40, 50};

  // compressBound gives the largest size the packed data can reach. compress then puts the true
  // size into the same variable, and the string is cut to it.
  static std::string Packed(const std::string& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    out.resize(size);
    return out;
  }

  std::string LayerBytes(int i) const {
    TBytes raw;
    // Cells that a test did not give are written as 0, so the layer has Width * Height values even
    // if its vector is empty or shorter than the map.
    for (int32_t k = 0; k < Width * Height; ++k)
      raw.Int(static_cast<size_t>(k) < Layers[i].size() ? Layers[i][static_cast<size_t>(k)] : 0);
    if (!Compressed) return raw.Data;
    const std::string packed = Packed(raw.Data);
    // A packed layer needs its byte length in front; a plain one does not, as its length follows
    // from the map size.
    return TBytes().Text(packed).Data;
  }

  // Everything up to the end of the toggle records: the short form after its version.
  std::string Body() const {
    TBytes b;
    b.Int(Width).Int(Height);
    if (Version >= 2) b.Byte(Mask);
    if (Version >= 5) b.Byte(Compressed);
    b.Text(Title).Text(Tileset).Text(Background).Byte(Scroll).Text(Music);
    // Version 1 has no mask byte and holds layers 0 to 2, hence 7. Bit 3, the info layer, is
    // missing there.
    const uint8_t mask = Version >= 2 ? Mask : 7;
    for (int i = 0; i < 4; ++i)
      if (mask & (1 << i)) b.Raw(LayerBytes(i));
    // The count is written even when it is 0, so a version 6 file has these four bytes in any
    // case.
    if (Version == 6) {
      b.Int(static_cast<int64_t>(Toggles.size()));
      for (const auto& t : Toggles) b.Short(t[0]).Short(t[1]).Short(t[2]);
    }
    return b.Data;
  }

  // The cut positions used further down depend on this tail: an actor record takes 12 bytes and
  // the editor state 20.
  std::string Bytes() const {
    TBytes b;
    b.Int(Version).Raw(Body()).Int(ZoltX).Int(ZoltY).Int(static_cast<int64_t>(Actors.size()));
    for (const auto& a : Actors) b.Int(a[0]).Int(a[1]).Int(a[2]);
    if (Version >= 5)
      for (int32_t v : Editor) b.Int(v);
    return b.Data;
  }
};

class LevelTest : public ::testing::Test {
protected:
  void SetUp() override { RegisterWorldTypes(); }
  // Loads bytes placed at Levels/t.map through the data paths.
  Ref<TLevel> Load(const std::string& bytes, bool extract, bool expectOk = true) {
    data.Write("Levels/t.map", bytes);
    Ref<TLevel> level = TLevel::Create();
    // ASSERT cannot be used in a function that returns a value. The level is therefore handed back
    // even after a refused load.
    EXPECT_EQ(level->LoadLevel("Levels/t.map", extract, 0), expectOk);
    return level;
  }
  TDataFolder data;
  TBoxes boxes;
};

TEST_F(LevelTest, EveryVersionLoads) {
  for (int32_t version = 1; version <= 6; ++version) {
    for (bool compressed : {false, true}) {
      if (compressed && version < 5) continue;
      SCOPED_TRACE(testing::Message() << "version " << version << (compressed ? " compressed" : ""));
      TLevelFile f;
      f.Version = version;
      f.Compressed = compressed;
      // The link is at index 3 of its layer, which is column 1, row 1 (1 * 2 + 1). The actor goes
      // to column 1, row 0, so the two do not meet.
      f.Layers = {Cells{1, 2, 3, 4, 5, 6}, Cells{7, 8, 9, 10, 11, 12}, Cells{0, 0, 0, 0, 0, 13},
                  Cells{0, 0, 0, MakeInfo(INFO_LEVEL_CODE, 9), 0, 0}};
      // Set for each version, but Body writes it for version 6 alone; the older versions must end
      // up without togglers.
      f.Toggles = {{2, 1, 40}};
      f.Actors = {{77, 1, 0}};
      Ref<TLevel> level = Load(f.Bytes(), false);
      EXPECT_EQ(level->StructVersion, version);
      EXPECT_EQ(level->MapWidth, 3);
      EXPECT_EQ(level->MapHeight, 2);
      EXPECT_EQ(level->Title, "Title");
      EXPECT_EQ(level->Tileset, "tiles");
      EXPECT_EQ(level->Background, "sky");
      EXPECT_EQ(level->Music, "tune");
      EXPECT_EQ(level->ScrollX, 1);
      EXPECT_EQ(level->ScrollY, 2);
      EXPECT_EQ(level->ZoltX, 1);
      EXPECT_EQ(level->BackgroundMap.Cells, f.Layers[0]);
      EXPECT_EQ(level->LevelMap.Get(2, 1), 12);  // column 2, row 1 is the sixth value
      EXPECT_EQ(level->LevelOverMap.Cells, f.Layers[2]);
      // Version 1 has no info layer; versions 1 and 2 stored links without their kind.
      const int32_t info = version == 1   ? 0
                           : version == 2 ? MakeInfo(INFO_LEVEL_CODE | INFO_TILE_LINK, 9)
                                          : MakeInfo(INFO_LEVEL_CODE, 9);
      EXPECT_EQ(level->InfoLayer.Get(1, 1), info);
      EXPECT_EQ(level->InfoLayer.Get(1, 0), 77);  // the actor, kind 0 in every version
      EXPECT_TRUE(level->ActorList.empty());
      const bool editor = version >= 5;
      EXPECT_EQ(level->EditorCamX, editor ? 10 : 0);
      EXPECT_EQ(level->EditorObjCamY, editor ? 50 : 0);
      ASSERT_EQ(level->AutoTogglers.size(), version == 6 ? 1u : 0u);
      if (version == 6) {
        const TAutoToggler& t = *level->AutoTogglers.front();
        EXPECT_EQ(t.x, 2);
        EXPECT_EQ(t.y, 1);
        EXPECT_EQ(t.tick, 40);
        EXPECT_EQ(t.tile, 12);  // from the level layer as read
      }
    }
  }
  EXPECT_TRUE(boxes.Texts.empty());
}

TEST_F(LevelTest, VersionTwoLinksBecomeKindOneAndActorsStayKindZero) {
  TLevelFile f;
  f.Version = 2;
  f.Width = 5;
  f.Height = 4;
  f.Layers[3].assign(20, 0);
  // 8195 is 2 * 4096 + 3: the column is in the low 12 bits and the row above them. The kind bits
  // are 0, just as they are in the actor's value 5, so the reader must add the link kind to the
  // layer's cell and not to the actor.
  f.Layers[3][0] = 8195;  // column 3, row 2 in the link fields
  f.Actors = {{5, 4, 3}};
  Ref<TLevel> level = Load(f.Bytes(), false);
  EXPECT_EQ(level->InfoLayer.Get(0, 0), MakeTileLink(3, 2));
  EXPECT_EQ(level->InfoLayer.Get(4, 3), 5);
}

TEST_F(LevelTest, ActorsOutsideTheMapAreDroppedAndExtractionFollowsReadingOrder) {
  TLevelFile f;
  f.Width = 4;
  f.Height = 3;
  f.Layers[3].assign(12, 0);
  f.Layers[3][1 * 3 + 0] = MakeTileLink(0, 0);  // column 1, row 0: stays in the layer
  f.Layers[3][2 * 3 + 2] = 9;                   // an item placed in the layer itself
  // Records 2, 3 and 7 lie outside the 4 by 3 map. Columns and rows need checking on their own,
  // since column * 3 + row gives -1 for record 3 and -2 for record 7. Records 4 and 6 share column
  // 2, row 0.
  f.Actors = {{1, 3, 2}, {2, 4, 0}, {3, 0, -1}, {4, 2, 0}, {5, 0, 1}, {6, 2, 0}, {7, -1, 1}};
  Ref<TLevel> level = Load(f.Bytes(), true);
  std::vector<std::array<int32_t, 3>> actors;
  for (const auto& a : level->ActorList) actors.push_back({a->ID, a->PosX, a->PosY});
  // Top row first, each row from the left; the later of two records in one cell wins.
  const std::vector<std::array<int32_t, 3>> expected = {{6, 2, 0}, {5, 0, 1}, {9, 2, 2}, {1, 3, 2}};
  EXPECT_EQ(actors, expected);
  // An extracted item must also leave the layer, or it would exist twice. The link is of another
  // kind and stays.
  for (int32_t v : level->InfoLayer.Cells) EXPECT_TRUE(v == 0 || InfoKind(v) != INFO_MAP_ITEM);
  EXPECT_EQ(level->InfoLayer.Get(1, 0), MakeTileLink(0, 0));
}

TEST_F(LevelTest, WriterRoundTripsByteIdentical) {
  TLevelFile f;
  f.Width = 4;
  f.Height = 3;
  // The values cover negative numbers and high bits: at k = 1, layer 0 holds -4000 and layer 3
  // holds 3 * 1048576 - 4000 = 3141728.
  for (int i = 0; i < 4; ++i)
    for (int32_t k = 0; k < 12; ++k) f.Layers[i].push_back(k % (i + 2) == 0 ? 0 : (i << 20) + k * 1000 - 5000);
  f.Toggles = {{0, 0, 1}, {3, 2, 65535}, {900, 900, 7}};  // the last lies outside the map
  for (bool compressed : {false, true})
    for (uint8_t mask : {uint8_t{15}, uint8_t{2}, uint8_t{9}}) {
      SCOPED_TRACE(testing::Message() << "mask " << int{mask} << (compressed ? " compressed" : ""));
      f.Mask = mask;
      f.Compressed = compressed;
      const std::string file = f.Bytes();
      data.Write("Levels/edit.map", file);
      Ref<TLevel> level = TLevel::Create();
      // Extraction is off because it would move map items from the info layer to ActorList, and
      // the writer would then store them as actor records instead of layer cells.
      ASSERT_TRUE(level->LoadLevel(data / "Levels/edit.map", 0, 1));
      ASSERT_TRUE(level->SaveLevel(data / "out.map", mask, compressed));
      EXPECT_EQ(test::ReadFileBytes(data / "out.map"), file);
    }
}

TEST_F(LevelTest, ActorListIsWrittenAfterTheHeroTile) {
  Ref<TLevel> level = TLevel::Create();
  level->MapWidth = 2;
  level->MapHeight = 2;
  for (TLayer* layer : level->GetLayers()) *layer = TLayer::Zeros(2, 2);
  level->ZoltX = 1;
  Ref<TActor2> actor = New<TActor2>();
  actor->ID = 12;
  actor->PosX = 1;
  actor->PosY = 0;
  level->ActorList.push_back(actor);
  ASSERT_TRUE(level->SaveLevel(data / "out.map", 0, 0));
  TLevelFile f;
  f.Width = f.Height = 2;
  f.Mask = 0;
  // What the level was never given must come out as empty strings and zeros. ZoltX is not reset
  // here, because its default of 1 is what the level holds.
  f.Title = f.Tileset = f.Background = f.Music = "";
  f.Scroll = 0;
  f.ZoltY = 0;
  f.Actors = {{12, 1, 0}};
  f.Editor = {0, 0, 0, 0, 0};
  EXPECT_EQ(test::ReadFileBytes(data / "out.map"), f.Bytes());
}

TEST_F(LevelTest, MaskTwoStoresOnlyTheLevelLayer) {
  Ref<TLevel> level = TLevel::Create();
  level->MapWidth = 3;
  level->MapHeight = 2;
  for (TLayer* layer : level->GetLayers()) *layer = TLayer::Zeros(3, 2);
  // Each layer gets the same mark, so a layer saved against the mask would show a 5 after loading.
  // Column 1, row 1 is index 3.
  for (TLayer* layer : level->GetLayers()) layer->Set(1, 1, 5);
  ASSERT_TRUE(level->SaveLevel(data / "t.map", LAYER_LEVEL, 0));
  Ref<TLevel> back = TLevel::Create();
  ASSERT_TRUE(back->LoadLevel("t.map", 0, 0));
  EXPECT_EQ(back->LevelMap.Cells, (Cells{0, 0, 0, 5, 0, 0}));
  for (const TLayer* layer : {&back->BackgroundMap, &back->LevelOverMap, &back->InfoLayer}) {
    EXPECT_EQ(layer->Width, 3);
    EXPECT_EQ(layer->Height, 2);
    EXPECT_EQ(layer->Cells, Cells(6, 0));
  }
}

TEST_F(LevelTest, ALayerLeftOutKeepsWhatTheLevelHeldWhenItFits) {
  TLevelFile f;
  f.Mask = LAYER_LEVEL;
  data.Write("Levels/t.map", f.Bytes());
  Ref<TLevel> level = TLevel::Create();
  level->BackgroundMap = TLayer::Zeros(3, 2);
  level->BackgroundMap.Set(0, 0, 4);
  // Deliberately not 3 by 2: its mark must disappear, while the one in the fitting background
  // layer survives.
  level->LevelOverMap = TLayer::Zeros(5, 5);
  level->LevelOverMap.Set(0, 0, 4);
  ASSERT_TRUE(level->LoadLevel("Levels/t.map", 0, 0));
  EXPECT_EQ(level->BackgroundMap.Get(0, 0), 4);
  // A layer of another size cannot serve the new map.
  EXPECT_EQ(level->LevelOverMap.Width, 3);
  EXPECT_EQ(level->LevelOverMap.Cells, Cells(6, 0));
}

TEST_F(LevelTest, CompressedLayerThatEndsEarlyLeavesZeros) {
  TLevelFile f;
  f.Mask = LAYER_LEVEL;
  f.Compressed = true;
  f.Layers[1] = {1, 2, 3, 4, 5, 6};
  std::string body = f.Bytes();
  // Replace the stream with one that holds only the first two values.
  const std::string whole = TBytes().Text(TLevelFile::Packed(TBytes().Int(1).Int(2).Int(3).Int(4).Int(5).Int(6).Data)).Data;
  const std::string part = TBytes().Text(TLevelFile::Packed(TBytes().Int(1).Int(2).Data)).Data;
  const size_t at = body.find(whole);
  ASSERT_NE(at, std::string::npos);
  body.replace(at, whole.size(), part);
  Ref<TLevel> level = Load(body, false);
  EXPECT_EQ(level->LevelMap.Cells, (Cells{1, 2, 0, 0, 0, 0}));
  // Bytes that are no zlib stream at all give zeros as well.
  body.replace(at + 4, part.size() - 4, std::string(part.size() - 4, 'x'));
  level = Load(body, false);
  EXPECT_EQ(level->LevelMap.Cells, Cells(6, 0));
  EXPECT_TRUE(boxes.Texts.empty());
}

TEST_F(LevelTest, FilesThatCannotBeUsed) {
  TLogCapture log;
  TLevelFile f;
  f.Compressed = true;
  f.Toggles = {{1, 1, 1}};
  f.Actors = {{3, 1, 1}};
  const std::string good = f.Bytes();
  const std::string damaged = "CRITICAL ERROR:\nLevel file is damaged.\nFile: Levels/t.map";
  const std::string unknown = "CRITICAL ERROR:\nLevel file has an unknown version number.\nFile: Levels/t.map";
  auto withVersion = [&](int32_t v) { return TBytes().Int(v).Raw(good.substr(4)).Data; };
  // With mask 0 no layer bytes follow, so a bad size must be noticed from the numbers alone. 65536
  // * 65536 is 2^32, which would become 0 in 32 bits.
  auto header = [](int32_t w, int32_t h) { return TBytes().Int(6).Int(w).Int(h).Byte(0).Byte(0).Data; };
  struct TCase {
    const char* What;
    std::string Bytes;
    std::string Box;
  };
  // The cuts count from the layout. After 20 bytes the title has 2 of its 5 letters; the first
  // layer's packed data starts at byte 52, so 60 ends inside it. From the back, 49 leaves one byte
  // of the toggle record, 24 removes the editor state and the actor's row, and 4 takes the last
  // editor value.
  const std::vector<TCase> cases = {
      {"version 0", withVersion(0), unknown},
      {"version 7", withVersion(7), unknown},
      {"empty file", "", unknown},
      {"cut in the header", good.substr(0, 20), damaged},
      {"cut in a layer", good.substr(0, 60), damaged},
      {"cut in the toggles", good.substr(0, good.size() - 49), damaged},
      {"cut in the actors", good.substr(0, good.size() - 24), damaged},
      {"cut in the editor state", good.substr(0, good.size() - 4), damaged},
      {"negative width", header(-1, 2) + TBytes().Text("").Text("").Text("").Byte(0).Text("").Data, damaged},
      {"huge map", header(1 << 16, 1 << 16) + TBytes().Text("").Text("").Text("").Byte(0).Text("").Data, damaged},
      {"title beyond the end", TBytes().Int(6).Int(1).Int(1).Byte(0).Byte(0).Int(1 << 30).Data, damaged},
      {"layer longer than the file",
       TBytes().Int(6).Int(1).Int(1).Byte(2).Byte(1).Text("").Text("").Text("").Byte(0).Text("").Int(1 << 30).Data,
       damaged},
      {"negative layer length",
       TBytes().Int(6).Int(1).Int(1).Byte(2).Byte(1).Text("").Text("").Text("").Byte(0).Text("").Int(-4).Data, damaged},
      {"more toggles than bytes",
       TBytes().Int(6).Int(0).Int(0).Byte(0).Byte(0).Text("").Text("").Text("").Byte(0).Text("").Int(1 << 30).Data,
       damaged},
      {"more actors than bytes",
       TBytes().Int(6).Int(0).Int(0).Byte(0).Byte(0).Text("").Text("").Text("").Byte(0).Text("").Int(0).Int(0).Int(0)
           .Int(1 << 29).Data,
       damaged},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    boxes.Texts.clear();
    Load(c.Bytes, true, false);
    // Comparing the whole vector also proves that there is exactly one box for each bad file.
    EXPECT_EQ(boxes.Texts, std::vector<std::string>{c.Box});
  }
  // Damaged files add no line here. The third line is the empty file, whose missing version number
  // counts as 0.
  EXPECT_EQ(log.Lines(), "unknown level version: 0\nunknown level version: 7\nunknown level version: 0\n");

  // A file that is not there fails without a box; a stream is no name in the data paths.
  boxes.Texts.clear();
  EXPECT_FALSE(TLevel::Create()->LoadLevel("Levels/none.map", 1, 0));
  // The file itself exists, so the refusal comes from the last argument: with 0 the source is
  // looked up as a name. The next test passes 1 and the stream is accepted.
  Ref<TStream> open = ReadStream(data / "Levels/t.map");
  EXPECT_FALSE(TLevel::Create()->LoadLevel(open, 1, 0));
  EXPECT_TRUE(boxes.Texts.empty());
}

TEST_F(LevelTest, OpenStreamsLoadDirectAndStayOpen) {
  TLevelFile f;
  // Four foreign bytes in front show that loading starts at the stream's current position and not
  // at its beginning.
  data.Write("Levels/t.map", TBytes().Raw("lead").Raw(f.Bytes()).Data);
  Ref<TStream> open = ReadStream(data / "Levels/t.map");
  open->Seek(4);
  Ref<TLevel> level = TLevel::Create();
  ASSERT_TRUE(level->LoadLevel(open, 0, 1));
  EXPECT_EQ(level->Title, "Title");
  // The loader stops right behind the last editor value. The seek and read that follow would fail
  // if it had closed the stream.
  EXPECT_EQ(open->Pos(), open->Size());
  EXPECT_EQ(open->Seek(0), 0);
  EXPECT_EQ(open->ReadString(4), "lead");
}

TEST_F(LevelTest, ShortFormRoundTrips) {
  TLevelFile f;
  f.Layers = {Cells{1, 2, 3, 4, 5, 6}, Cells{7, 8, 9, 10, 11, 12}, Cells{0, 0, 0, 0, 0, 13},
              Cells{MakeInfo(INFO_SCRIPT_VAR, 0xFFFE), MakeInfo(INFO_SCRIPT_VAR, 0xFFFF), 0, 0, 0, 0}};
  f.Toggles = {{2, 0, 30}};
  Ref<TLevel> level = Load(f.Bytes(), true);

  // 4096 is just the starting room; Size() must report the bytes written, as the comparison below
  // expects.
  Ref<TMemoryStream> saved = CreateMemoryStream(4096);
  level->WriteLevelEx(saved);
  f.Mask = 15;
  // The short form packs all four layers whatever the source used: this level came from a file
  // with plain layers.
  f.Compressed = true;
  const std::string expected = TBytes().Int(6).Raw(f.Body()).Data;
  ASSERT_EQ(saved->Size(), static_cast<int64_t>(expected.size()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved->Data()), expected.size()), expected);

  saved->Seek(0);
  Ref<TLevel> back = TLevel::Create();
  ASSERT_TRUE(back->ReadLevelEx(saved));
  EXPECT_EQ(back->StructVersion, 6);
  EXPECT_EQ(back->Title, "Title");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(back->GetLayers()[i]->Cells, level->GetLayers()[i]->Cells) << i;
  ASSERT_EQ(back->AutoTogglers.size(), 1u);
  // Column 2, row 0 is index 4 of the level layer, so the tile is 11, looked up again while
  // reading.
  EXPECT_EQ(back->AutoTogglers.front()->tile, 11);
  EXPECT_TRUE(back->ActorList.empty());

  // Another version number is refused without a word.
  Ref<TMemoryStream> bad = CreateMemoryStream(16);
  bad->WriteString(TBytes().Int(9).Data);
  bad->Seek(0);
  EXPECT_FALSE(TLevel::Create()->ReadLevelEx(bad));
  EXPECT_TRUE(boxes.Texts.empty());
}

TEST_F(LevelTest, TitleAlone) {
  TLogCapture log;
  TLevelFile f;
  f.Title = "The Cave";
  data.Write("Levels/a.map", f.Bytes());
  data.Write("Levels/b.map", TBytes().Int(42).Raw(f.Bytes().substr(4)).Data);
  Ref<TLevel> level = TLevel::Create();
  // Asking for the title also fills the other header fields, as the next two checks show. An
  // unknown version gives an empty title and a log line, but no box as in LoadLevel.
  EXPECT_EQ(level->GetTitle("Levels/a.map"), "The Cave");
  EXPECT_EQ(level->MapWidth, 3);
  EXPECT_EQ(level->Tileset, "tiles");
  EXPECT_EQ(level->GetTitle("Levels/b.map"), "");
  EXPECT_EQ(level->GetTitle("Levels/none.map"), "");
  EXPECT_NE(log.Lines().find("unknown level version: 42\n"), std::string::npos);
  EXPECT_TRUE(boxes.Texts.empty());
}

}  // namespace
}  // namespace mx
