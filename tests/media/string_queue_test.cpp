/*
 * Checks the string queue as a first-in, first-out chain of linked elements whose Length is kept
 * beside it. Insert, Remove and Flush are followed through filling, emptying and reuse, and a
 * chain of a million elements tests how the links are freed. The last test compares the registered
 * field and method names, in order, with fixed lists.
 */
#include "media/string_queue.h"

#include <gtest/gtest.h>

#include "core/core_types.h"
#include "media/media_types.h"
#include "platform/type_id.h"

namespace mx {
namespace {

TEST(StringQueue, StringsLeaveInTheOrderTheyCame) {
  Ref<TStringQueue> q = TStringQueue::Init();
  for (const char* s : {"one", "two", "three"}) q->Insert(s);
  EXPECT_EQ(q->Length, 3);
  EXPECT_EQ(q->First->GetValue(), "one");
  EXPECT_EQ(q->First->GetNext()->GetNext()->GetValue(), "three");
  EXPECT_EQ(q->First->GetNext()->GetNext()->GetNext(), nullptr);

  EXPECT_EQ(q->Remove(), "one");
  EXPECT_EQ(q->Remove(), "two");
  // Inserted while "three" is still waiting, so it must come out after it.
  q->Insert("four");
  EXPECT_EQ(q->Remove(), "three");
  EXPECT_EQ(q->Remove(), "four");
  EXPECT_EQ(q->Length, 0);
  EXPECT_EQ(q->First, nullptr);
}

TEST(StringQueue, RemoveOnAnEmptyQueueGivesEmptyTextAndChangesNothing) {
  Ref<TStringQueue> q = TStringQueue::Init();
  EXPECT_EQ(q->Remove(), "");
  EXPECT_EQ(q->Length, 0);
  q->Insert("");
  EXPECT_EQ(q->Length, 1);  // an empty string is a string like any other
  // A stored empty string and an empty queue give the same result; only Length tells them apart.
  EXPECT_EQ(q->Remove(), "");
  EXPECT_EQ(q->Remove(), "");
  // Removing from an empty queue must not take the count below zero.
  EXPECT_EQ(q->Length, 0);
}

TEST(StringQueue, FlushDropsEverythingAndTheQueueStaysUsable) {
  Ref<TStringQueue> q = TStringQueue::Init();
  q->Insert("a");
  q->Insert("b");
  q->Flush();
  EXPECT_EQ(q->First, nullptr);
  EXPECT_EQ(q->Length, 0);
  // Insert must begin a new chain here, not append to an element that was flushed.
  q->Insert("c");
  EXPECT_EQ(q->Length, 1);
  EXPECT_EQ(q->Remove(), "c");
}

// A folder listing can be long; freeing it must not nest one destructor per entry.
TEST(StringQueue, ALongChainIsFreedWithoutDeepRecursionAndSharedTailsSurvive) {
  Ref<TStringQueue> q = TStringQueue::Init();
  q->First = TQueueElement::Create("0");
  Ref<TQueueElement> held;
  // A plain pointer is enough, since each element is owned by the one before it.
  TQueueElement* last = q->First.Get();
  for (int i = 1; i < 1000000; ++i) {
    Ref<TQueueElement> next = TQueueElement::Create(std::to_string(i));
    last->SetNext(next);
    last = next.Get();
    // Holds the third element from the end, so the chain has a tail with a second owner.
    if (i == 999997) held = next;
  }
  // The chain was linked by hand, so the count has to be set to match.
  q->Length = 1000000;
  q->Flush();
  // Flush may free elements 0 to 999996 but has to leave the held one with its two successors
  // linked.
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetValue(), "999997");
  ASSERT_NE(held->GetNext(), nullptr);
  EXPECT_EQ(held->GetNext()->GetNext()->GetValue(), "999999");
}

// Scripts and the type inspector reach the queue classes by these names.
TEST(StringQueue, TypeTablesListFieldsAndMethodsInOrder) {
  RegisterPlatformTypes();
  RegisterCoreTypes();
  RegisterMediaTypes();
  struct TCase {
    const char* Type;
    std::vector<std::string> Fields, Methods;
  };
  // TMessageList lists the queue's own fields and methods first, then its additions.
  const TCase cases[] = {
      {"TQueueElement", {"Value:String", "NextEl:TQueueElement"}, {"SetNext", "GetNext", "GetValue"}},
      {"TStringQueue", {"First:TQueueElement", "Length:Int"}, {"Insert", "Remove", "Flush"}},
      {"TMessageList",
       {"First:TQueueElement", "Length:Int", "Maxi:Int", "WaitCycles:Int", "Counter:Int"},
       {"Insert", "Remove", "Flush", "GetStringAt", "Update"}},
  };
  for (const TCase& c : cases) {
    const TTypeId* type = TTypeId::ForName(c.Type);
    ASSERT_NE(type, nullptr) << c.Type;
    std::vector<std::string> fields, methods;
    // Joined as name and type, so a field whose type changes fails as well as one that is renamed
    // or moved.
    for (const TField* f : type->Fields()) fields.push_back(f->Name() + ":" + f->TypeName());
    for (const TMethod* m : type->Methods()) methods.push_back(m->Name());
    EXPECT_EQ(fields, c.Fields) << c.Type;
    EXPECT_EQ(methods, c.Methods) << c.Type;
  }
}

}  // namespace
}  // namespace mx
