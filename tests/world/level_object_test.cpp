/*
 * Checks the life of a level object: joining a list, being updated with it, sleeping off screen
 * and being freed. A pass over the list calls _Update on each object it reaches, which runs the
 * collision, action and update steps in that order and may skip them for an object out of view.
 * TProbeObject writes each step into a shared log, so the tests compare the exact order of events.
 * Objects may remove themselves or others and append new ones during a pass, and the list and the
 * object's Link have to agree throughout.
 */
#include "world/level_object.h"

#include <gtest/gtest.h>

#include "fake_player.h"
#include "test_objects.h"
#include "world/game_state.h"

namespace mx {
namespace {

using test::TConstsScope;
using test::TProbeObject;

class LevelObjectTest : public ::testing::Test {
protected:
  // Gives back an awake object that is in the list and within view. Calls is set before the object
  // joins the list, so that later steps, including its Free, reach the log.
  Ref<TProbeObject> Add(const std::string& name) {
    Ref<TProbeObject> o = New<TProbeObject>();
    o->Name = name;
    o->Calls = &Calls;
    o->_Active = 1;
    o->AddToList(List.Get());
    o->Init(nullptr, Cam.Get(), List.Get());
    o->MoveToPixel(100, 100);
    return o;
  }
  void Tick() {
    List->ForEach([](TLevelObject& o) { o._Update(); });
  }

  // Members are destroyed in reverse order, so the constants declared first are still there while
  // the list frees its objects.
  TConstsScope Consts;
  std::vector<std::string> Calls;  // outlives the list, whose objects log their Free here
  Ref<TCamera> Cam = New<TCamera>();
  Ref<TObjectList> List = New<TObjectList>();
};

TEST_F(LevelObjectTest, NewObjectDefaults) {
  const TProbeObject o;
  EXPECT_EQ(o._seed, 1);
  EXPECT_EQ(o._Active, 0);
  EXPECT_EQ(o._CanSleep, 0);
  EXPECT_EQ(o.VisibilityTolerance, -1);
  EXPECT_FALSE(o.IsInList());
  EXPECT_FALSE(o.Map);
}

TEST_F(LevelObjectTest, RandomSequenceRangesAndTimer) {
  TProbeObject o;
  EXPECT_EQ(o.Random(), 346);
  EXPECT_EQ(o.Random(), 130);
  for (int i = 0; i < 200; ++i) {
    const int32_t single = o.Rand(5, 1), range = o.Rand(2, 4);
    EXPECT_TRUE(single >= 0 && single <= 5) << single;
    EXPECT_TRUE(range >= 2 && range <= 4) << range;
    EXPECT_EQ(o.Rand(1, 1), 1);
  }
  std::vector<int32_t> timer;
  // The counter goes back to 0 on reaching the limit, so a caller sees 0 on every tenth call.
  for (int i = 0; i < 11; ++i) timer.push_back(o.IncTimer(10));
  EXPECT_EQ(timer, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
}

TEST_F(LevelObjectTest, MoveToTilePutsTheFootOnTheTilesBottomRow) {
  TProbeObject o;
  o.MoveToTile(0, 0);
  EXPECT_EQ(o.X, 7);
  EXPECT_EQ(o.Y, 15);
  // Column 3 gives 3 * 16 + 7 = 55, and row 2 gives 2 * 16 + 15 = 47.
  o.MoveToTile(3, 2);
  EXPECT_EQ(o.X, 55);
  EXPECT_EQ(o.Y, 47);
}

TEST_F(LevelObjectTest, VisibilityEdgesAndToleranceFallback) {
  TProbeObject o;
  o.Init(nullptr, Cam.Get(), nullptr);
  o.VisibilityTolerance = 0;
  // Box left edge L = X - 7: visible while L + 16 > 0 (strict) and L < 320.
  struct Case { int32_t x, y; bool visible; };
  // Vertically the box top is Y - 15 and its upper edge test is not strict: at Y = -1 the top is
  // -16, and -16 + 16 = 0 still counts. At the bottom, Y = 254 gives 239, the last row of 240.
  for (const Case& c : {Case{-9, 100, false}, Case{-8, 100, true}, Case{326, 100, true}, Case{327, 100, false},
                        Case{100, -1, true}, Case{100, -2, false}, Case{100, 254, true}, Case{100, 255, false}}) {
    o.MoveToPixel(c.x, c.y);
    EXPECT_EQ(o.IsVisible(-1), c.visible) << c.x << "," << c.y;
  }
  o.MoveToPixel(-20, 100);
  EXPECT_FALSE(o.IsVisible(-1));  // a tolerance of 0 of its own does not fall back
  // The box ends at -20 - 7 + 16 = -11, which is within the 32 pixels now allowed beyond the
  // screen.
  o.VisibilityTolerance = -1;
  EXPECT_TRUE(o.IsVisible(-1));  // VISIBILITY_TOLERANCE 32
  Cam->X = 100;
  o.MoveToPixel(100, 100);
  EXPECT_TRUE(o.IsVisible(0));
  o.MoveToPixel(50, 100);
  EXPECT_FALSE(o.IsVisible(0));
}

TEST_F(LevelObjectTest, SleepingObjectsStopOffScreenAndWakeInView) {
  const Ref<TProbeObject> sleeper = Add("s"), stayer = Add("k");
  sleeper->_CanSleep = 1;
  sleeper->MoveToPixel(1000, 100);
  stayer->MoveToPixel(1000, 100);
  // A new state starts ActiveObjects at 0, so the 1 below counts just the object that ran. The
  // sleeper is off screen and logs nothing.
  Gamestate = New<TGameState>();
  Tick();
  EXPECT_EQ(Calls, (std::vector<std::string>{"k.collide", "k.act", "k.update"}));
  EXPECT_EQ(Gamestate->ActiveObjects, 1);
  Calls.clear();
  // X = 358 puts the left edge at 351, one below the limit of 320 + 32 = 352.
  sleeper->MoveToPixel(320 + 32 + 7 - 1, 100);  // just within the tolerance
  Tick();
  EXPECT_EQ(Calls.size(), 6u);
  EXPECT_EQ(sleeper->_Active, 1);
}

TEST_F(LevelObjectTest, ObjectRemovedByItsCollisionsGetsNoFurtherStep) {
  const Ref<TProbeObject> a = Add("a"), b = Add("b");
  // The removal happens inside the first step, so _Update has to check for it before going on. The
  // reference held by the test keeps the object readable afterwards.
  a->OnCollide = [](TProbeObject& self) { self.Remove(); };
  Tick();
  EXPECT_EQ(Calls, (std::vector<std::string>{"a.collide", "a.free", "b.collide", "b.act", "b.update"}));
  EXPECT_EQ(List->Count(), 1);
  EXPECT_FALSE(a->IsInList());
  EXPECT_FALSE(a->Cam);
}

TEST_F(LevelObjectTest, PassSurvivesRemovalOfAnyObjectAndReachesAppendedOnes) {
  const Ref<TProbeObject> a = Add("a"), b = Add("b"), c = Add("c");
  // a removes the next object and itself, c appends a new one, which the same pass reaches.
  a->OnUpdate = [&](TProbeObject& self) {
    // b goes before its turn, so its only entry is the free. The pass must not depend on a link to
    // the next object taken before this callback ran.
    b->Remove();
    self.Remove();
  };
  bool added = false;
  c->OnUpdate = [&](TProbeObject&) {
    // Without the flag the second Tick would append one more object.
    if (!added) Add("d");
    added = true;
  };
  Tick();
  EXPECT_EQ(Calls, (std::vector<std::string>{"a.collide", "a.act", "a.update", "b.free", "a.free", "c.collide",
                                             "c.act", "c.update", "d.collide", "d.act", "d.update"}));
  Calls.clear();
  Tick();
  EXPECT_EQ(Calls, (std::vector<std::string>{"c.collide", "c.act", "c.update", "d.collide", "d.act", "d.update"}));
  EXPECT_EQ(List->Count(), 2);
}

TEST_F(LevelObjectTest, AddToListMovesBetweenListsAndInitFindsTheLink) {
  const Ref<TProbeObject> a = Add("a");
  const Ref<TObjectList> other = New<TObjectList>();
  a->AddToList(other.Get());
  EXPECT_EQ(List->Count(), 0);
  EXPECT_EQ(other->Count(), 1);
  EXPECT_EQ(a->Link.List, other.Get());

  // An object read back from a save sits in a list without its link.
  const Ref<TObjectList> loaded = New<TObjectList>();
  const Ref<TProbeObject> b = New<TProbeObject>();
  b->Calls = &Calls;
  // Appending through the list alone does not fill in the object's Link. Init searches the given
  // list and restores it, without which the object would not count as being in a list.
  loaded->Append(b);
  EXPECT_FALSE(b->IsInList());
  b->Init(nullptr, Cam.Get(), loaded.Get());
  EXPECT_TRUE(b->IsInList());
  EXPECT_EQ(b->Link.Node, loaded->Find(b.Get()));
}

TEST_F(LevelObjectTest, FreeingTheListFreesEveryObjectAndClearsTheirLinks) {
  const Ref<TProbeObject> a = Add("a"), b = Add("b");
  const TProbeObject copy = *a;  // a copy (a clone) is in no list
  EXPECT_FALSE(copy.IsInList());
  // Releases the list's only owner, which frees the objects in list order. The references a and b
  // keep both alive for the checks of their cleared links.
  List = nullptr;
  EXPECT_EQ(Calls, (std::vector<std::string>{"a.free", "b.free"}));
  EXPECT_FALSE(a->IsInList());
  EXPECT_FALSE(b->Cam);
}

}  // namespace
}  // namespace mx
