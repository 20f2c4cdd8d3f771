/*
 * Tests the player's camera scrolling, shot list, checkpoint return and role as current player.
 * The fixture puts a minimal player and a camera into one object list and makes the player
 * current; shots join the same list, from which CreateShotList picks those still active. The shot
 * list is separate from the object list: each shot carries a link into it, and these links must
 * cope with shots that leave or die and with a list that is replaced.
 */
#include "world/player.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/core_types.h"
#include "fake_player.h"
#include "media/media_types.h"
#include "platform/type_id.h"
#include "test_objects.h"
#include "world/world_types.h"
#include "world_test_support.h"

namespace mx {
namespace {

using test::TConstsScope;
using test::TTestActor;

// Fills in what the player leaves open with empty bodies, so that it can be created, and counts
// respawn calls.
class TTestPlayer : public TPlayer {
public:
  void LoadSounds() override {}
  void TakeDamage(int32_t) override {}
  bool IsDead() override { return false; }
  void ActOnInput(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void ReactToPlayerRespawn() override { ++Respawns; }
  int Respawns = 0;
};

// The second base supplies ShotListLink. A plain TTestActor lacks it and so cannot enter a shot
// list.
class TTestShot : public TTestActor, public TListedShot {
public:
  void ReactToPlayerRespawn() override { ++Respawns; }
  int Respawns = 0;
};

// A 2000 by 2000 level, a 320 by 240 view and the player made current.
class PlayerTest : public ::testing::Test {
protected:
  PlayerTest() {
    Cam->SetMap(2000, 2000);
    Hero->AddToList(List.Get());
    Hero->Init(nullptr, Cam.Get(), List.Get());
    SetCurrentPlayer(Hero.Get());
  }
  // The current player is cleared first, so it no longer refers to Hero while the objects are
  // taken down.
  ~PlayerTest() override {
    SetCurrentPlayer(nullptr);
    List->Clear();
  }

  Ref<TTestShot> AddShot(int32_t action) {
    Ref<TTestShot> shot = New<TTestShot>();
    shot->Action = action;
    shot->AddToList(List.Get());
    shot->Init(nullptr, Cam.Get(), List.Get());
    return shot;
  }
  // Uses Hero->ShotList directly, so a list must have been created before.
  std::vector<TActor*> Listed() const {
    std::vector<TActor*> out;
    Hero->ShotList->ForEach([&](TActor& shot) { out.push_back(&shot); });
    return out;
  }

  TConstsScope Consts;
  Ref<TCamera> Cam = New<TCamera>();
  Ref<TObjectList> List = New<TObjectList>();
  Ref<TTestPlayer> Hero = New<TTestPlayer>();
};

TEST_F(PlayerTest, FieldsInOrderWithTheirStartValues) {
  RegisterPlatformTypes();
  RegisterCoreTypes();
  RegisterMediaTypes();
  RegisterWorldTypes();
  const TTypeId* type = TTypeId::ForName("TPlayer");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->SuperType(), &TActor::StaticType());
  EXPECT_TRUE(type->IsAbstract());
  std::vector<std::string> own, methods;
  // Fields that TActor also has are skipped, which leaves those that the player adds, in their
  // order.
  for (const TField* f : type->Fields())
    if (!TActor::StaticType().FindField(f->Name())) own.push_back(f->Name() + ":" + f->TypeName());
  EXPECT_EQ(own, (std::vector<std::string>{"JumpKeyWasDown:Byte", "CamMinScrollX:Int", "CamMinScrollY:Int",
                                           "PassedCheckpoint:Byte", "CheckpointX:Int", "CheckpointY:Int",
                                           "ShotList:TShotList", "GetLifeSound:TSound"}));
  const auto& all = type->Methods();
  // Inherited methods come first, so starting at TActor's count leaves the new ones.
  for (size_t i = TActor::StaticType().Methods().size(); i < all.size(); ++i) methods.push_back(all[i]->Name());
  EXPECT_EQ(methods, (std::vector<std::string>{"IsDead", "ActOnInput", "PlayBonusSnd", "ReturnToCheckpoint",
                                               "CreateShotList", "ScrollCamera", "CanLandOnPlatform"}));
  EXPECT_EQ(Hero->JumpKeyWasDown, 0);
  EXPECT_EQ(Hero->CamMinScrollX, 130);
  EXPECT_EQ(Hero->CamMinScrollY, 32);
  EXPECT_EQ(Hero->PassedCheckpoint, 0);
  EXPECT_EQ(Hero->CheckpointX, 0);
  EXPECT_EQ(Hero->CheckpointY, 0);
  EXPECT_FALSE(Hero->ShotList);
  EXPECT_FALSE(Hero->GetLifeSound);
  EXPECT_FALSE(Hero->CanLandOnPlatform(Hero.Get()));
}

TEST_F(PlayerTest, CameraKeepsItsMarginsAroundThePlayer) {
  struct TCase {
    int32_t ScreenX, ScreenY, WantDX, WantDY;
  };
  // With margins of 130 and 32 in a 320 by 240 view, the player may stand from 130 to 190 across
  // and from 32 to 208 down without moving the camera. At 250 it has to follow by 250 - 190 = 60,
  // at 100 by 100 - 130 = -30.
  const TCase cases[] = {
      {191, 120, 1, 0}, {190, 120, 0, 0}, {130, 120, 0, 0}, {129, 120, -1, 0}, {250, 120, 60, 0},
      {160, 30, 0, -2}, {160, 32, 0, 0},  {160, 208, 0, 0}, {160, 209, 0, 1},  {100, 220, -30, 12},
  };
  for (const TCase& c : cases) {
    Cam->SetCamX(500, true);
    Cam->SetCamY(500, true);
    // The half pixel must not count: 500.5 + 190 is 690.5, which still has to be read as screen
    // position 190.
    Hero->PosX = 500.5f + c.ScreenX;
    Hero->PosY = 500.5f + c.ScreenY;
    Hero->ScrollCamera();
    EXPECT_EQ(Cam->X - 500, c.WantDX) << "screen " << c.ScreenX << "," << c.ScreenY;
    EXPECT_EQ(Cam->Y - 500, c.WantDY) << "screen " << c.ScreenX << "," << c.ScreenY;
  }
}

TEST_F(PlayerTest, MarginsComeFromTheFieldsAndTheLevelEdgesWin) {
  Hero->CamMinScrollX = 100;
  Cam->SetCamX(500, true);
  // A margin of 100 puts the right limit at 320 - 100 = 220, so 221 moves the camera by one.
  Hero->PosX = 500 + 221;
  Hero->ScrollCamera();
  EXPECT_EQ(Cam->X, 501);

  // At the left edge the camera stays at its two-tile limit, whatever the margin asks.
  Cam->SetCamX(32, true);
  // The player is at screen position 8; a margin of 100 would call for a camera at -60.
  Hero->PosX = 40;
  Hero->ScrollCamera();
  EXPECT_EQ(Cam->X, 32);
}

TEST_F(PlayerTest, UpdateScrollsOnlyAWorkingCamera) {
  Cam->SetCamX(500, true);
  Cam->SetCamY(500, true);
  Hero->PosX = 500 + 250;
  Hero->PosY = 500 + 120;
  Cam->Active = 0;
  Hero->Update();
  EXPECT_EQ(Cam->X, 500);
  Cam->Active = 1;
  Hero->Update();
  EXPECT_EQ(Cam->X, 560);
}

TEST_F(PlayerTest, CreateShotListTakesTheFlyingShotsInListOrder) {
  test::TLogCapture log;
  const Ref<TTestShot> first = AddShot(ACTION_FLY);
  const Ref<TTestShot> dying = AddShot(ACTION_DYING);
  // In the object list but no shot, so it must be passed over.
  New<TTestActor>()->AddToList(List.Get());
  const Ref<TTestShot> second = AddShot(ACTION_STAND);

  // The dying shot is left out, while a standing one still counts. The argument switches the log
  // lines on, as the silent call with 0 further down shows.
  Hero->CreateShotList(1);
  EXPECT_EQ(Hero->ShotList->Count(), 2);
  EXPECT_EQ(Listed(), (std::vector<TActor*>{first.Get(), second.Get()}));
  EXPECT_EQ(first->ShotListLink.List.Get(), Hero->ShotList.Get());
  EXPECT_FALSE(dying->ShotListLink);

  // Rebuilding replaces the list, quietly without log.
  const TShotList* const old = Hero->ShotList.Get();
  Hero->CreateShotList(0);
  EXPECT_NE(Hero->ShotList.Get(), old);
  EXPECT_EQ(Hero->ShotList->Count(), 2);
  Hero->CreateShotList(1);
  EXPECT_EQ(log.Lines(),
            "Warning: shotlist doesn't exist, creating it\n"
            "Created shotlist with 2 extries\n"
            "Created shotlist with 2 extries\n");
}

TEST_F(PlayerTest, ShotLinksStaySafeWhenTheListChangesOrGoes) {
  const Ref<TTestShot> a = AddShot(ACTION_FLY);
  const Ref<TTestShot> b = AddShot(ACTION_FLY);
  const Ref<TTestShot> c = AddShot(ACTION_FLY);
  Hero->CreateShotList(0);

  // A shot that leaves during a pass, and one appended, keep the pass in order.
  std::vector<TActor*> seen;
  // Created after the list was built, so it is in the object list but in no shot list until the
  // pass appends it.
  const Ref<TTestShot> d = AddShot(ACTION_FLY);
  Hero->ShotList->ForEach([&](TActor& shot) {
    seen.push_back(&shot);
    if (&shot == a.Get()) {
      // b is next in line when it leaves. The pass must go on to c without visiting b, and then
      // reach d, which is added behind c while the pass is running.
      TShotList::Leave(b->ShotListLink);
      Hero->ShotList->Append(d.Get(), d->ShotListLink);
    }
  });
  EXPECT_EQ(seen, (std::vector<TActor*>{a.Get(), c.Get(), d.Get()}));
  EXPECT_EQ(Listed(), seen);
  EXPECT_FALSE(b->ShotListLink);

  // A copied shot is in no shot list; a link into a replaced list reads none and leaves safely.
  const TShotListLink copy = a->ShotListLink;
  EXPECT_FALSE(copy);
  // The old list is replaced while a still has its link into it. The link must then read as empty,
  // and leaving through it must do nothing.
  Hero->ShotList = New<TShotList>();
  EXPECT_FALSE(a->ShotListLink);
  TShotList::Leave(a->ShotListLink);

  // A shot that is destroyed without leaving no longer counts.
  {
    Ref<TTestShot> e = AddShot(ACTION_FLY);
    Hero->ShotList->Append(e.Get(), e->ShotListLink);
    EXPECT_EQ(Hero->ShotList->Count(), 1);
    // Takes the shot out of the object list, so it is destroyed when e goes out of scope, still
    // linked to the shot list.
    e->Remove();
  }
  EXPECT_EQ(Hero->ShotList->Count(), 0);
  EXPECT_TRUE(Listed().empty());
}

TEST_F(PlayerTest, ReturnToCheckpointNeedsATouchedCheckpoint) {
  const Ref<TTestShot> other = AddShot(ACTION_FLY);
  Hero->CheckpointX = 200;
  Hero->CheckpointY = 95;
  Hero->PosX = 700.25f;
  Hero->PosY = 300.5f;
  Hero->Action = ACTION_AIR;
  Hero->Timer = 7;
  // Without PassedCheckpoint the call must change nothing, even though checkpoint coordinates are
  // set.
  Hero->ReturnToCheckpoint();
  EXPECT_EQ(Hero->PosX, 700.25f);
  EXPECT_EQ(Hero->Action, ACTION_AIR);
  EXPECT_EQ(Hero->Respawns, 0);

  Hero->PassedCheckpoint = 1;
  Hero->Do = 3;
  Hero->IsForeGround = 1;
  // Speed is the one value set here that must survive the return; action, timer and foreground
  // flag are reset.
  Hero->VelX = 1.5f;
  Cam->Active = 0;
  Hero->ReturnToCheckpoint();
  EXPECT_EQ(Hero->X, 200);
  EXPECT_EQ(Hero->Y, 95);
  EXPECT_EQ(Hero->PosX, 200.0f);
  EXPECT_EQ(Hero->PosY, 95.0f);
  EXPECT_EQ(Hero->Action, ACTION_STAND);
  EXPECT_EQ(Hero->Do, 0);
  EXPECT_EQ(Hero->Timer, 0);
  EXPECT_EQ(Hero->IsForeGround, 0);
  EXPECT_EQ(Hero->VelX, 1.5f);
  EXPECT_EQ(Cam->Active, 1);
  // Centred, held at the level's two-tile limit.
  EXPECT_EQ(Cam->X, 200 - 160);
  EXPECT_EQ(Cam->Y, 32);
  // The call goes to the objects in the list, the player included.
  EXPECT_EQ(Hero->Respawns, 1);
  EXPECT_EQ(other->Respawns, 1);
}

TEST_F(PlayerTest, IsTheCurrentPlayerTheCameraSees) {
  Hero->PosX = 320.75f;
  Hero->PosY = 200.5f;
  // The pixel fields are set by hand beside the exact position; Place() returns both forms.
  Hero->X = 320;
  Hero->Y = 200;
  Hero->VelX = -2;
  Hero->BlockY = 24;
  const TPlayerPlace p = CurrentPlayer()->Place();
  EXPECT_EQ(p.PosXPixel, 320);
  EXPECT_EQ(p.PosYPixel, 200);
  EXPECT_EQ(p.PosX, 320.75f);
  EXPECT_EQ(p.VelX, -2.0f);
  EXPECT_EQ(p.BlockY, 24);
  // Without a sound manager and without a sound, extra lives stay silent.
  CurrentPlayer()->PlayLifeSound();

  {
    // The current player does not keep the object alive: when walker goes out of scope,
    // CurrentPlayer() must return null and not a stale pointer.
    const Ref<TTestPlayer> walker = New<TTestPlayer>();
    SetCurrentPlayer(walker.Get());
  }
  EXPECT_EQ(CurrentPlayer(), nullptr);
}

}  // namespace
}  // namespace mx
