/*
 * Checks the high score table in memory, its file format and its entry in the type registry. The
 * file tests build the expected or damaged bytes by hand with TBytes and TSample, so the loader
 * and the saver are held to a fixed layout and not merely to each other. Damage tests start from
 * PreparedList, whose contents differ from the sample, so that each part shows whether it was
 * loaded or left alone. The table falls back to the defaults as a whole, while each unlock part is
 * kept or replaced separately.
 */
#include "core/high_scores.h"

#include <gtest/gtest.h>

#include "core/core_types.h"
#include "platform/files.h"
#include "platform/type_id.h"
#include "support/test_support.h"

namespace mx {
namespace {

using test::ReadFileBytes;
using test::TTempDir;
using test::WriteFileBytes;

// Builds scores files by hand, big-endian as the format has it.
struct TBytes {
  std::string Data;
  // Writes the highest byte first, so 3600 (0x0E10) becomes 00 00 0E 10. Returning the object
  // itself lets calls be chained, and text appended to Data at the end of a chain still lands in
  // the same object.
  TBytes& Int(uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) Data += static_cast<char>((v >> shift) & 0xFF);
    return *this;
  }
  // The length counts bytes and no terminator follows, so an empty name takes just four zero
  // bytes.
  TBytes& Text(const std::string& s) {
    Int(static_cast<uint32_t>(s.size()));
    Data += s;
    return *this;
  }
  // The casts keep the bit pattern, so a score of -1 is written as FF FF FF FF.
  TBytes& Row(const std::string& name, int32_t score, int32_t info) {
    return Text(name).Int(static_cast<uint32_t>(score)).Int(static_cast<uint32_t>(info));
  }
};

// Places are filled from 0 and the index is not checked, so pass no more scores than the table has
// places. Name and Info come from the place (P2 has Info 6), which lets a test recognise a row
// after it has moved.
void SetTable(THighScoreList::TTable& table, std::initializer_list<int32_t> scores) {
  int i = 0;
  for (int32_t s : scores) {
    table[i] = New<THighScoreEntry>();
    table[i]->Name = "P" + std::to_string(i);
    table[i]->Score = s;
    table[i]->Info = i * 3;
    ++i;
  }
}

std::vector<int32_t> Scores(const THighScoreList& list) {
  std::vector<int32_t> out;
  for (const auto& e : list.Entries) out.push_back(e->Score);
  return out;
}

// A list whose defaults are 8 x 10000, as the game session fills them from the constants.
Ref<THighScoreList> DefaultList() {
  // Filling Defaults does not touch Entries; without LoadDefaults the table in play would still
  // hold only zero scores.
  Ref<THighScoreList> list = New<THighScoreList>();
  SetTable(list->Defaults, {10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000});
  list->LoadDefaults();
  return list;
}

TEST(HighScores, NewListHasEmptyTablesAndNoUnlocks) {
  THighScoreList list;
  // Every place holds a real, blank entry from the start, so other code can read an entry without
  // a null check.
  for (const auto* table : {&list.Defaults, &list.Entries, &list.SpeedEntries})
    for (const auto& e : *table) {
      ASSERT_TRUE(e);
      EXPECT_EQ(e->Name, "");
      EXPECT_EQ(e->Score, 0);
      EXPECT_EQ(e->Info, 0);
    }
  EXPECT_TRUE(list.ModesUnlocked.empty());
  EXPECT_TRUE(list.BestLevelTimes.empty());
  EXPECT_TRUE(list.TextsUnlocked.empty());
}

TEST(HighScores, IsHighScoreAndInsertOnTheDefaultTable) {
  Ref<THighScoreList> list = DefaultList();
  // A score must beat the table, not merely equal it: 10000 is refused and 10001 goes to place 0.
  // A refused Insert returns 8, one past the last place, and leaves the table as it was.
  EXPECT_FALSE(list->IsHighScore(10000));
  EXPECT_TRUE(list->IsHighScore(10001));
  EXPECT_EQ(list->Insert("New", 10001, 7), 0);
  EXPECT_EQ(list->Entries[0]->Name, "New");
  EXPECT_EQ(list->Entries[0]->Info, 7);
  EXPECT_EQ(Scores(*list), (std::vector<int32_t>{10001, 10000, 10000, 10000, 10000, 10000, 10000, 10000}));
  EXPECT_EQ(list->Insert("Low", 10000, 0), 8);
  EXPECT_EQ(list->Entries[7]->Score, 10000);
}

TEST(HighScores, InsertGoesAfterEqualScoresAndDropsTheLast) {
  // A new score goes below its equals: 600 passes behind 800, 700 and the old 600 to place 3, and
  // the 100 at the end drops out. A score of 100 only equals the last row and gets 8.
  struct Case {
    int32_t score;
    int32_t place;
    std::vector<int32_t> after;
  } cases[] = {
      {600, 3, {800, 700, 600, 600, 500, 400, 300, 200}},
      {900, 0, {900, 800, 700, 600, 500, 400, 300, 200}},
      {150, 7, {800, 700, 600, 500, 400, 300, 200, 150}},
      {100, 8, {800, 700, 600, 500, 400, 300, 200, 100}},
      {-5, 8, {800, 700, 600, 500, 400, 300, 200, 100}},
  };
  for (const auto& c : cases) {
    THighScoreList list;
    SetTable(list.Entries, {800, 700, 600, 500, 400, 300, 200, 100});
    EXPECT_EQ(list.Insert("X", c.score, 0), c.place) << c.score;
    EXPECT_EQ(Scores(list), c.after) << c.score;
  }
}

TEST(HighScores, SetNameIgnoresPlacesOutsideTheTable) {
  Ref<THighScoreList> list = DefaultList();
  // The 5 is too low for the table, so Insert gives 8. SetName has to accept that result as it
  // comes and do nothing, as it does for -1.
  const int32_t place = list->Insert("", 5, 0);
  ASSERT_EQ(place, 8);
  list->SetName("Nobody", place);
  list->SetName("Nobody", -1);
  for (const auto& e : list->Entries) EXPECT_NE(e->Name, "Nobody");
  list->SetName("Ada", 2);
  EXPECT_EQ(list->Entries[2]->Name, "Ada");
}

TEST(HighScores, LoadDefaultsClonesAndKeepsTheUnlocks) {
  THighScoreList list;
  SetTable(list.Defaults, {80, 70, 60, 50, 40, 30, 20, 10});
  list.ModesUnlocked = {1, 0, 1};
  list.LoadDefaults();
  EXPECT_EQ(Scores(list), (std::vector<int32_t>{80, 70, 60, 50, 40, 30, 20, 10}));
  // Were the entries shared and not cloned, renaming a row in play would also rename the default
  // row.
  EXPECT_NE(list.Entries[0].Get(), list.Defaults[0].Get());
  list.SetName("Changed", 0);
  EXPECT_EQ(list.Defaults[0]->Name, "P0");
  EXPECT_EQ(list.ModesUnlocked, (std::vector<uint8_t>{1, 0, 1}));
}

TEST(HighScores, FileLayoutIsExactAndRoundTripsByteIdentical) {
  TTempDir dir;
  THighScoreList list;
  SetTable(list.Entries, {-1, 700, 600, 500, 400, 300, 200, 100});
  list.Entries[0]->Score = INT32_MAX;  // the check wraps around
  list.Entries[1]->Name = "\xC4rger";  // Latin-1 stays one byte a character
  list.ModesUnlocked = {1, 1, 0};
  list.BestLevelTimes = {0, 3600, -1};
  list.TextsUnlocked = {0, 1};
  ASSERT_TRUE(list.SaveToFile(dir / "scores.dat"));

  TBytes expected;
  // Unsigned addition wraps by definition, where a signed sum would overflow: INT32_MAX plus the
  // other seven scores, 2800 in all, gives 0x80000AEF.
  uint32_t sum = 0;
  for (const auto& e : list.Entries) {
    expected.Row(e->Name, e->Score, e->Info);
    sum += static_cast<uint32_t>(e->Score);
  }
  // The order is rows, check, modes, times, texts, each unlock part led by its count. The explicit
  // length of 3 keeps the zero byte, which would otherwise end the string early.
  expected.Int(sum).Int(3).Data += std::string("\x01\x01\x00", 3);
  expected.Int(3).Int(0).Int(3600).Int(0xFFFFFFFF).Int(2).Data += std::string("\x00\x01", 2);
  const std::string first = ReadFileBytes(dir / "scores.dat");
  EXPECT_EQ(first, expected.Data);

  THighScoreList back;
  back.LoadFromFile(dir / "scores.dat");
  for (int i = 0; i < THighScoreList::MaxEntries; ++i) {
    EXPECT_EQ(back.Entries[i]->Name, list.Entries[i]->Name);
    EXPECT_EQ(back.Entries[i]->Score, list.Entries[i]->Score);
    EXPECT_EQ(back.Entries[i]->Info, list.Entries[i]->Info);
  }
  EXPECT_EQ(back.ModesUnlocked, list.ModesUnlocked);
  EXPECT_EQ(back.BestLevelTimes, list.BestLevelTimes);
  EXPECT_EQ(back.TextsUnlocked, list.TextsUnlocked);
  // Saving the loaded list again must give the same bytes, which also covers anything the
  // comparisons above do not look at.
  ASSERT_TRUE(back.SaveToFile(dir / "again.dat"));
  EXPECT_EQ(ReadFileBytes(dir / "again.dat"), first);
}

TEST(HighScores, MissingFileGivesTheDefaults) {
  TTempDir dir;
  Ref<THighScoreList> list = DefaultList();
  // The extra row shows that a missing file resets the table: 99999 must give way to 10000 and not
  // stay.
  list->Insert("Winner", 99999, 0);
  list->LoadFromFile(dir / "none.dat");
  EXPECT_EQ(list->Entries[0]->Score, 10000);
}

TEST(HighScores, SaveReportsAFileThatCannotBeWritten) {
  TTempDir dir;
  Ref<THighScoreList> list = DefaultList();
  EXPECT_FALSE(list->SaveToFile(dir / "missing/folder/scores.dat"));
  // A failed save must not leave a newly made folder behind.
  EXPECT_EQ(FileType(dir / "missing"), FILETYPE_NONE);
}

// A valid file: the table of 8 rows with its check, then the three unlock parts.
struct TSample {
  // The parts are kept apart so that a test can damage one, or cut between two, without counting
  // bytes itself.
  std::string Table, Modes, Times, Texts;
  // The scores run from 900 down to 200, so the check is 4400. Each row takes 14 bytes, which puts
  // the part ends at 116, 122, 134 and 139.
  TSample() {
    TBytes t;
    uint32_t sum = 0;
    for (int i = 0; i < 8; ++i) {
      t.Row("R" + std::to_string(i), 900 - i * 100, i);
      sum += static_cast<uint32_t>(900 - i * 100);
    }
    Table = t.Int(sum).Data;
    Modes = TBytes().Int(2).Data + std::string("\x01\x01", 2);
    Times = TBytes().Int(2).Int(1234).Int(5678).Data;
    Texts = TBytes().Int(1).Data + std::string("\x01", 1);
  }
  std::string All() const { return Table + Modes + Times + Texts; }
};

// The list as the game session has it before a load: defaults and lengthened unlock arrays.
Ref<THighScoreList> PreparedList() {
  // The sample has two modes, two times and a text value of 1, so three modes, one time and a text
  // value of 0 mean that a part was not loaded.
  Ref<THighScoreList> list = DefaultList();
  list->ModesUnlocked = {0, 0, 0};
  list->BestLevelTimes = {-7};
  list->TextsUnlocked = {0};
  return list;
}

TEST(HighScores, CheckOffByOneGivesTheDefaultTableButKeepsTheUnlocks) {
  TTempDir dir;
  TSample s;
  std::string bytes = s.All();
  // Changes only the lowest byte of the check. The rows still parse, so the loader can go on to
  // the unlock parts and discard just the table.
  bytes[s.Table.size() - 1] = static_cast<char>(bytes[s.Table.size() - 1] + 1);
  WriteFileBytes(dir / "scores.dat", bytes);
  Ref<THighScoreList> list = PreparedList();
  list->LoadFromFile(dir / "scores.dat");
  EXPECT_EQ(Scores(*list), std::vector<int32_t>(8, 10000));
  EXPECT_EQ(list->ModesUnlocked, (std::vector<uint8_t>{1, 1}));
  EXPECT_EQ(list->BestLevelTimes, (std::vector<int32_t>{1234, 5678}));
  EXPECT_EQ(list->TextsUnlocked, (std::vector<uint8_t>{1}));
}

// Cut at every length: an older file ends on a part boundary and loads; any other cut is
// damage and gives the default table, keeping only the parts that were complete.
TEST(HighScores, EveryTruncationLoadsSafely) {
  TTempDir dir;
  TSample s;
  const std::string all = s.All();
  const size_t afterTable = s.Table.size();
  const size_t afterModes = afterTable + s.Modes.size();
  const size_t afterTimes = afterModes + s.Times.size();
  for (size_t len = 0; len <= all.size(); ++len) {
    WriteFileBytes(dir / "scores.dat", all.substr(0, len));
    Ref<THighScoreList> list = PreparedList();
    list->LoadFromFile(dir / "scores.dat");
    // At 116 bytes the file simply ends after the table and loads. At 120 the cut falls inside the
    // modes, so even the complete table is given up and the three prepared modes stay. At 125 the
    // modes are already loaded, but the times are not.
    const bool boundary = len == afterTable || len == afterModes || len == afterTimes || len == all.size();
    EXPECT_EQ(list->Entries[0]->Score, boundary ? 900 : 10000) << len;
    EXPECT_EQ(list->ModesUnlocked.size(), len >= afterModes ? 2u : 3u) << len;
    EXPECT_EQ(list->BestLevelTimes.size(), len >= afterTimes ? 2u : 1u) << len;
    // Both outcomes have one element, so the contents are compared here and not the size.
    EXPECT_EQ(list->TextsUnlocked, len == all.size() ? std::vector<uint8_t>{1} : std::vector<uint8_t>{0}) << len;
  }
}

TEST(HighScores, HugeOrNegativeLengthsGiveTheDefaultsWithoutAllocating) {
  TSample s;
  // Drops the four length bytes of the first name so that a case can put its own length in front.
  const std::string firstRowRest = s.All().substr(4);
  // The modes stay at the prepared 3 when the bad length comes at or before them, and are the
  // loaded 2 when it comes later. A times count of 0x40000000 at four bytes each is 2^32, which
  // wraps to 0 in 32 bits, so a size check done in 32 bits would let it through.
  struct Case {
    const char* what;
    std::string bytes;
    size_t modes;  // what ModesUnlocked holds afterwards
  } cases[] = {
      {"name length 0x7FFFFFFF", TBytes().Int(0x7FFFFFFF).Data + firstRowRest, 3},
      {"name length -1", TBytes().Int(0xFFFFFFFF).Data + firstRowRest, 3},
      {"modes count -1", s.Table + TBytes().Int(0xFFFFFFFF).Data + s.Times + s.Texts, 3},
      {"modes count beyond the file", s.Table + TBytes().Int(1000).Data + s.Times, 3},
      {"times count 0x40000000", s.Table + s.Modes + TBytes().Int(0x40000000).Data + s.Texts, 2},
      {"texts count 0x7FFFFFFF", s.Table + s.Modes + s.Times + TBytes().Int(0x7FFFFFFF).Data, 2},
  };
  TTempDir dir;
  for (const auto& c : cases) {
    WriteFileBytes(dir / "scores.dat", c.bytes);
    Ref<THighScoreList> list = PreparedList();
    list->LoadFromFile(dir / "scores.dat");
    EXPECT_EQ(Scores(*list), std::vector<int32_t>(8, 10000)) << c.what;
    EXPECT_EQ(list->ModesUnlocked.size(), c.modes) << c.what;
    EXPECT_EQ(list->TextsUnlocked, std::vector<uint8_t>{0}) << c.what;
  }
}

TEST(HighScores, TypesListFieldsAndMethodsInSlotOrder) {
  // The types have to be registered before ForName can find them.
  RegisterPlatformTypes();
  RegisterCoreTypes();
  const TTypeId* list = TTypeId::ForName("THighScoreList");
  ASSERT_NE(list, nullptr);
  std::vector<std::string> names;
  for (const TField* f : list->Fields()) names.push_back(f->Name() + ":" + f->TypeName());
  // The order is part of the check, and it is not the file's order: here BestLevelTimes precedes
  // ModesUnlocked, while the file stores the modes first.
  EXPECT_EQ(names, (std::vector<std::string>{"Defaults:THighScoreEntry[]", "Entries:THighScoreEntry[]",
                                             "SpeedEntries:THighScoreEntry[]", "BestLevelTimes:Int[]",
                                             "ModesUnlocked:Byte[]", "TextsUnlocked:Byte[]"}));
  names.clear();
  for (const TMethod* m : list->Methods()) names.push_back(m->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"IsHighScore", "Insert", "SetName", "LoadDefaults", "LoadFromFile",
                                             "SaveToFile"}));
  names.clear();
  for (const TField* f : TTypeId::ForName("THighScoreEntry")->Fields()) names.push_back(f->Name() + ":" + f->TypeName());
  EXPECT_EQ(names, (std::vector<std::string>{"Name:String", "Score:Int", "Info:Int"}));

  Ref<THighScoreList> scores = DefaultList();
  // The arguments follow the order of Insert: name, score, info. As 20000 beats the defaults of
  // 10000, the call through the registry must return place 0 and change the real list.
  const TValue args[] = {TValue::OfText("Script"), TValue::OfLong(20000), TValue::OfLong(1)};
  EXPECT_EQ(list->FindMethod("Insert")->Invoke(*scores, args).AsLong(), 0);
  EXPECT_EQ(scores->Entries[0]->Name, "Script");
}

}  // namespace
}  // namespace mx
