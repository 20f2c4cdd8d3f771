/*
 * Checks how the item sections of game.ini become the numbered table in TMapItemDictionary. Each
 * test writes its ini text before calling Load, which reads it into a fresh dictionary. An item's
 * number is its index in the table, and questions about numbers without a definition must get
 * neutral answers instead of failing.
 */
#include "world/map_items.h"

#include <gtest/gtest.h>

#include "world_test_support.h"

namespace mx::test {
namespace {

class MapItemsTest : public ::testing::Test {
protected:
  Ref<TMapItemDictionary> Load() {
    Ref<TMapItemDictionary> dict = New<TMapItemDictionary>();
    dict->LoadDictionary();
    return dict;
  }
  TDataFolder data;
};

TEST_F(MapItemsTest, ItemWithOnlyAClassTakesItsNumberForPictureDataAndDescription) {
  data.Write("game.ini",
             "[map items]\nmax item = 10\n"
             "[map item 3]\nclass = TSlug\n"
             "[map item 5]\nclass = GreenSlug\nimage index = 40\nskill = 3\ndata = -7\ndirection = 1\n"
             "info = A green slug\n"
             "[map item 11]\nclass = TooHigh\n");
  const Ref<TMapItemDictionary> dict = Load();
  EXPECT_EQ(dict->MaxItem, 10);
  // A maximum of 10 needs eleven slots, as numbers serve as indexes and slot 0 stays null. Section
  // 11 lies beyond the maximum and adds nothing.
  ASSERT_EQ(dict->Items.size(), 11u);
  EXPECT_EQ(dict->Items[0], nullptr);
  EXPECT_TRUE(dict->ItemExists(3));
  EXPECT_EQ(dict->Items[3]->Number, 3);
  EXPECT_EQ(dict->GetClass(3), "TSlug");
  EXPECT_EQ(dict->GetImageIndex(3), 3);
  EXPECT_EQ(dict->GetRawData(3), 3);
  EXPECT_EQ(dict->GetDirection(3), 0);
  // A missing skill key means 255, all bits set, and not the item's number as for picture and
  // data.
  EXPECT_EQ(dict->GetSkill(3), 255);
  EXPECT_EQ(dict->GetInfo(3), "Map Item 3");

  EXPECT_EQ(dict->GetClass(5), "GreenSlug");
  EXPECT_EQ(dict->GetImageIndex(5), 40);
  EXPECT_EQ(dict->GetSkill(5), 3);
  EXPECT_EQ(dict->GetRawData(5), -7);
  EXPECT_EQ(dict->GetDirection(5), 1);
  EXPECT_EQ(dict->GetInfo(5), "A green slug");
}

TEST_F(MapItemsTest, UndefinedNumbersGiveEmptyAnswers) {
  data.Write("game.ini", "[map items]\nmax item = 10\n[map item 3]\nclass = TSlug\n[map item 11]\nclass = TooHigh\n");
  const Ref<TMapItemDictionary> dict = Load();
  // 4 is within the range but has no section, while 11 has a section but is out of range; both
  // count as undefined.
  for (const int32_t n : {-1, 0, 1, 4, 10, 11, 1000}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(dict->ItemExists(n));
    EXPECT_EQ(dict->GetClass(n), "");
    EXPECT_EQ(dict->GetImageIndex(n), 0);
    EXPECT_EQ(dict->GetSkill(n), 0);
    EXPECT_EQ(dict->GetRawData(n), 0);
    EXPECT_EQ(dict->GetDirection(n), 0);
    // A defined item accepts zero bits, so the refusal here shows that existence is checked first.
    EXPECT_FALSE(dict->ItemAcceptsSkill(n, 0));
  }
  EXPECT_EQ(dict->GetInfo(0), "No Map Item");
  EXPECT_EQ(dict->GetInfo(11), "Undefined Map Item: 11");
  EXPECT_EQ(dict->GetInfo(-1), "Undefined Map Item: -1");
}

TEST_F(MapItemsTest, SkillMaskMustHoldEveryGivenBit) {
  data.Write("game.ini", "[map items]\nmax item = 2\n[map item 1]\nskill = 3\n[map item 2]\ninfo = Everywhere\n");
  const Ref<TMapItemDictionary> dict = Load();
  struct Case {
    int32_t Item;
    uint8_t Bits;
    bool Accepted;
  };
  // Accepted means (skill & bits) == bits. With skill 3, bits 5 leave 1 and are refused although
  // one bit matches. Item 2 has no skill key, so its 255 covers 128.
  for (const Case& c : {Case{1, 0, true}, Case{1, 1, true}, Case{1, 3, true}, Case{1, 4, false},
                        Case{1, 5, false}, Case{2, 0, true}, Case{2, 128, true}}) {
    SCOPED_TRACE(testing::Message() << c.Item << " " << int(c.Bits));
    EXPECT_EQ(dict->ItemAcceptsSkill(c.Item, c.Bits), c.Accepted);
  }
}

TEST_F(MapItemsTest, WithoutTheSectionOrWithABadCountTheTableIsEmpty) {
  // A missing count and a negative one both become 0, which leaves just the null slot 0.
  for (const char* ini : {"", "[map items]\nmax item = -5\n[map item 1]\nclass = X\n"}) {
    SCOPED_TRACE(ini);
    data.Write("game.ini", ini);
    const Ref<TMapItemDictionary> dict = Load();
    EXPECT_EQ(dict->MaxItem, 0);
    EXPECT_EQ(dict->Items.size(), 1u);
    EXPECT_FALSE(dict->ItemExists(1));
  }
  // A count beyond the tables' limit is cut, not allocated.
  data.Write("game.ini", "[map items]\nmax item = 2000000000\n[map item 7]\nclass = X\n");
  const Ref<TMapItemDictionary> dict = Load();
  EXPECT_EQ(dict->MaxItem, TGlobalConsts::MAX_TABLE_COUNT);
  EXPECT_EQ(dict->GetClass(7), "X");
}

TEST_F(MapItemsTest, LaterDataPathChangesOnlyTheKeysItRedefines) {
  data.Write("game.ini", "[map items]\nmax item = 4\n[map item 4]\nclass = TSlug\ninfo = Slug\nskill = 1\n");
  TTempDir mod;
  // Section and key are spelled in another case and must still match. The maximum is not repeated
  // here, so the 4 from the first file has to stay in force.
  WriteFileBytes(mod / "game.ini", "[Map Item 4]\nINFO = Mod slug\n");
  PathManager.AddPath(mod.Path());
  const Ref<TMapItemDictionary> dict = Load();
  EXPECT_EQ(dict->GetInfo(4), "Mod slug");
  EXPECT_EQ(dict->GetClass(4), "TSlug");
  EXPECT_EQ(dict->GetSkill(4), 1);
}

}  // namespace
}  // namespace mx::test
