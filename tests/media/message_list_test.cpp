/*
 * Drives TMessageList, a bounded queue of texts whose oldest entry leaves after a number of
 * updates. Messages goes in through Insert, time passes only through Update, and the tests read
 * back Counter, Length and the texts in order. One count serves the whole list and belongs to the
 * oldest message, so most cases check when it restarts.
 */
#include "media/message_list.h"

#include <gtest/gtest.h>

namespace mx {
namespace {

// GetStringAt counts from 1, so the loop runs up to and including Length; the oldest message comes
// first.
std::vector<std::string> Messages(const TMessageList& list) {
  std::vector<std::string> out;
  for (int32_t i = 1; i <= list.Length; ++i) out.push_back(list.GetStringAt(i));
  return out;
}

TEST(MessageList, CreateStartsEmptyWithItsLimits) {
  Ref<TMessageList> list = TMessageList::Create(3, 180);
  EXPECT_EQ(list->Maxi, 3);
  EXPECT_EQ(list->WaitCycles, 180);
  EXPECT_EQ(list->Counter, 0);
  EXPECT_EQ(list->Length, 0);
  EXPECT_EQ(list->First, nullptr);
}

TEST(MessageList, TheOldestLeavesOnTheWaitPlusSecondUpdateAndTheNextCountsAfresh) {
  for (int32_t wait : {0, 1, 5, 180}) {
    SCOPED_TRACE(wait);
    Ref<TMessageList> list = TMessageList::Create(3, wait);
    list->Insert("first");
    list->Insert("second");
    // With a wait of 5, six updates bring Counter to 6 and both messages stay; the seventh removes
    // "first" and sets Counter to 0. "second" then needs seven updates of its own.
    for (int32_t i = 0; i < wait + 1; ++i) list->Update();
    EXPECT_EQ(list->Counter, wait + 1);
    EXPECT_EQ(Messages(*list), (std::vector<std::string>{"first", "second"}));
    list->Update();
    EXPECT_EQ(list->Counter, 0);
    EXPECT_EQ(Messages(*list), std::vector<std::string>{"second"});
    for (int32_t i = 0; i < wait + 1; ++i) list->Update();
    EXPECT_EQ(list->Length, 1);
    list->Update();
    EXPECT_EQ(list->Length, 0);
  }
}

TEST(MessageList, AMessageIntoAFullListPushesOutTheOldestAndRestartsTheCount) {
  Ref<TMessageList> list = TMessageList::Create(3, 180);
  for (const char* s : {"a", "b", "c"}) list->Insert(s);
  for (int i = 0; i < 50; ++i) list->Update();
  ASSERT_EQ(list->Counter, 50);
  list->Insert("d");
  EXPECT_EQ(list->Counter, 0);
  EXPECT_EQ(Messages(*list), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_EQ(list->GetStringAt(3), "d");
}

TEST(MessageList, InsertingIntoAnEmptyListRestartsTheCount) {
  Ref<TMessageList> list = TMessageList::Create(3, 10);
  list->Counter = 7;  // left over, as a script may leave it
  list->Insert("new");
  EXPECT_EQ(list->Counter, 0);
  list->Update();
  list->Insert("later");  // the list is not empty: the oldest keeps its count
  EXPECT_EQ(list->Counter, 1);
}

TEST(MessageList, GetStringAtOutsideTheListGivesEmptyText) {
  Ref<TMessageList> list = TMessageList::Create(3, 180);
  list->Insert("x");
  list->Insert("y");
  // Two messages are held, so 0 and 3 are the nearest positions outside the valid 1 to 2.
  for (int32_t i : {-1, 0, 3, 100}) EXPECT_EQ(list->GetStringAt(i), "") << i;
  EXPECT_EQ(list->GetStringAt(1), "x");
  EXPECT_EQ(list->GetStringAt(2), "y");
}

TEST(MessageList, UpdateAndRemoveOnAnEmptyListChangeNothing) {
  Ref<TMessageList> list = TMessageList::Create(3, 2);
  for (int i = 0; i < 10; ++i) list->Update();
  EXPECT_EQ(list->Counter, 0);
  EXPECT_EQ(list->Length, 0);
  EXPECT_EQ(list->Remove(), "");
  EXPECT_EQ(list->Length, 0);
}

// Insert removes while the list is full; a limit below 1 must not make it remove for ever.
TEST(MessageList, ALimitBelowOneKeepsOneMessage) {
  Ref<TMessageList> made = TMessageList::Create(0, 5);
  EXPECT_EQ(made->Maxi, 1);
  Ref<TMessageList> scripted = TMessageList::Create(3, 5);
  // Written straight to the field, this limit bypasses the raising to 1 that Create does, so
  // Insert has to cope with 0 itself.
  scripted->Maxi = 0;
  for (const Ref<TMessageList>& list : {made, scripted}) {
    list->Insert("a");
    list->Insert("b");
    EXPECT_EQ(Messages(*list), std::vector<std::string>{"b"});
  }
}

}  // namespace
}  // namespace mx
