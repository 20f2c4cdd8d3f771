/*
 * Checks the camera's rules for moving its view over a level: clamping to the map, blockers on
 * each side, smooth scrolling, centring on the player and running ahead of it. Requests pass
 * through SetCamX and SetCamY, where limits and blockers decide the result, and a smooth scroll
 * goes on through Update. Tests that need a player create a TFakePlayer, which makes itself
 * current, and place it by hand. Speed is measured against the position stored by the previous
 * measurement, so InitPlayerPos comes before the player is moved.
 */
#include "world/camera.h"

#include <gtest/gtest.h>

#include "core/core_types.h"
#include "fake_player.h"
#include "media/media_types.h"
#include "platform/type_id.h"
#include "world/world_types.h"

namespace mx {
namespace {

using test::TConstsScope;
using test::TFakePlayer;

// 16-pixel tiles and a 320 by 240 view: the game constants' defaults.
class CameraTest : public ::testing::Test {
protected:
  // Comes before the camera so that the camera is built with the default constants already in
  // place.
  TConstsScope Consts;
  Ref<TCamera> Cam = New<TCamera>();
};

TEST_F(CameraTest, NewCameraIsAtZeroActiveWithStepThree) {
  EXPECT_EQ(Cam->X, 0);
  EXPECT_EQ(Cam->Y, 0);
  EXPECT_EQ(Cam->ScrollStep, 3);
  EXPECT_EQ(Cam->Active, 1);
  EXPECT_EQ(Cam->ScrollX, 0);
  EXPECT_EQ(Cam->BlockedLeft, 0);
  EXPECT_EQ(Cam->OldPlayerX, 0.0f);
  EXPECT_EQ(Cam->ScrollSpeedX, 0);
}

TEST_F(CameraTest, TypeListsItsFieldsAndMethodsInOrder) {
  // ForName finds the class only once it is registered.
  RegisterPlatformTypes();
  RegisterCoreTypes();
  RegisterMediaTypes();
  RegisterWorldTypes();
  const TTypeId* type = TTypeId::ForName("TCamera");
  ASSERT_NE(type, nullptr);
  std::vector<std::string> fields, methods;
  for (const TField* f : type->Fields()) fields.push_back(f->Name() + ":" + f->TypeName());
  for (const TMethod* m : type->Methods()) methods.push_back(m->Name());
  // Whole vectors are compared, so an added, missing or reordered field fails as well.
  // GetPlayerSpeed, which other tests call directly, is not among the listed methods.
  EXPECT_EQ(fields, (std::vector<std::string>{
                        "X:Int", "Y:Int", "LevelWidth:Int", "LevelHeight:Int", "newX2:Int", "newY2:Int",
                        "ScrollStep:Int", "ScrollX:Int", "ScrollY:Int", "Active:Int", "BlockedUp:Byte",
                        "BlockedDown:Byte", "BlockedLeft:Byte", "BlockedRight:Byte", "OldPlayerX:Float",
                        "OldPlayerY:Float", "ScrollSpeedX:Int", "ScrollSpeedY:Int"}));
  EXPECT_EQ(methods, (std::vector<std::string>{"ClearBlocks", "SetMap", "SetCamX", "SetCamY", "Update", "Center",
                                               "ScrollToX", "ScrollToY", "InitPlayerPos", "ScrollAhead"}));
}

TEST_F(CameraTest, PositionsAreClampedToKeepTwoTilesOutOfView) {
  struct TCase {
    int32_t Width, Height, Request, WantX, WantY;
  };
  // The far limits are 640 - 320 - 32 = 288 across and 480 - 240 - 32 = 208 down. In the 300 by
  // 250 map they are -52 and -22: a request of 10 is caught by the near limit and gives 32, but 32
  // itself passes that one and is pulled down to the far limit.
  const TCase cases[] = {
      {640, 480, 0, 32, 32},      {640, 480, 31, 32, 32},     {640, 480, 32, 32, 32},
      {640, 480, 100, 100, 100},  {640, 480, 208, 208, 208},  {640, 480, 209, 209, 208},
      {640, 480, 288, 288, 208},  {640, 480, 500, 288, 208},  {640, 480, -50, 32, 32},
      // Narrower than the view plus four tiles: the far limit wins and lies below 32.
      {300, 250, 32, -52, -22},   {300, 250, 40, -52, -22},   {300, 250, 10, 32, 32},
  };
  for (const TCase& c : cases) {
    Cam->SetMap(c.Width, c.Height);
    Cam->SetCamX(c.Request, true);
    Cam->SetCamY(c.Request, true);
    EXPECT_EQ(Cam->X, c.WantX) << c.Width << " wide, request " << c.Request;
    EXPECT_EQ(Cam->Y, c.WantY) << c.Height << " high, request " << c.Request;
  }
}

TEST_F(CameraTest, ClampingFollowsTheTileSizeAndTheEmulatedScreen) {
  Consts->TILE_WIDTH = 32;
  Consts->GR_WIDTH = 400.0f;
  Cam->SetMap(1000, 1000);
  Cam->SetCamX(0, true);
  // Two tiles of 32 pixels.
  EXPECT_EQ(Cam->X, 64);
  Cam->SetCamX(900, true);
  EXPECT_EQ(Cam->X, 1000 - 400 - 64);
}

TEST_F(CameraTest, ABlockerRefusesMovesTowardItsSideUntilARequestDoesNotPassIt) {
  Cam->SetMap(2000, 2000);
  Cam->SetCamX(100, true);
  Cam->BlockedLeft = 1;
  // A refused request leaves both the position and the blocker as they were.
  Cam->SetCamX(90, true);
  EXPECT_EQ(Cam->X, 100);
  EXPECT_EQ(Cam->BlockedLeft, 1);
  // Asking for the current position does not pass the blocker, which is enough to clear it, so the
  // same move to 90 then works.
  Cam->SetCamX(100, true);
  EXPECT_EQ(Cam->BlockedLeft, 0);
  Cam->SetCamX(90, true);
  EXPECT_EQ(Cam->X, 90);

  Cam->BlockedRight = 1;
  Cam->SetCamX(110, true);
  EXPECT_EQ(Cam->X, 90);
  Cam->SetCamX(80, true);
  EXPECT_EQ(Cam->X, 80);
  EXPECT_EQ(Cam->BlockedRight, 0);

  // While the left blocker holds, the right one is not asked.
  Cam->BlockedLeft = 1;
  Cam->BlockedRight = 1;
  Cam->SetCamX(120, true);
  // The request moves away from the left blocker and clears it. The right blocker would have
  // refused 120, but it is neither consulted nor cleared.
  EXPECT_EQ(Cam->X, 120);
  EXPECT_EQ(Cam->BlockedLeft, 0);
  EXPECT_EQ(Cam->BlockedRight, 1);

  Cam->SetCamY(100, true);
  Cam->BlockedUp = 1;
  Cam->SetCamY(99, true);
  EXPECT_EQ(Cam->Y, 100);
  Cam->SetCamY(101, true);
  EXPECT_EQ(Cam->Y, 101);
  EXPECT_EQ(Cam->BlockedUp, 0);
  Cam->BlockedDown = 1;
  Cam->SetCamY(102, true);
  EXPECT_EQ(Cam->Y, 101);
  Cam->SetCamY(50, true);
  EXPECT_EQ(Cam->Y, 50);
  EXPECT_EQ(Cam->BlockedDown, 0);

  Cam->BlockedUp = Cam->BlockedDown = Cam->BlockedLeft = Cam->BlockedRight = 1;
  // Setting a map drops the blockers of all four sides.
  Cam->SetMap(640, 480);
  EXPECT_EQ(Cam->BlockedUp + Cam->BlockedDown + Cam->BlockedLeft + Cam->BlockedRight, 0);
}

TEST_F(CameraTest, SmoothScrollMovesStepPixelsPerTickUntilThere) {
  Cam->SetMap(2000, 2000);
  Cam->SetCamX(100, true);
  Cam->ScrollToX(110);
  // ScrollToX takes the first step itself; Update does the following ones.
  EXPECT_EQ(Cam->X, 103);
  EXPECT_EQ(Cam->ScrollX, 1);
  EXPECT_EQ(Cam->newX2, 110);
  std::vector<int32_t> path;
  for (int i = 0; i < 4; ++i) {
    Cam->Update();
    path.push_back(Cam->X);
  }
  // The last step is shortened from 3 pixels to 1 so that the target is not overshot.
  EXPECT_EQ(path, (std::vector<int32_t>{106, 109, 110, 110}));
  EXPECT_EQ(Cam->ScrollX, 0);

  Cam->SetCamY(200, true);
  Cam->ScrollStep = 5;
  Cam->ScrollToY(192);
  EXPECT_EQ(Cam->Y, 195);
  Cam->Update();
  // Only 3 pixels remain, fewer than the step of 5, so the camera lands exactly on 192.
  EXPECT_EQ(Cam->Y, 192);
  EXPECT_EQ(Cam->ScrollY, 0);
}

TEST_F(CameraTest, ASetWithTheStopFlagEndsTheSmoothScrollEvenWhenRefused) {
  Cam->SetMap(2000, 2000);
  Cam->SetCamX(100, true);
  Cam->ScrollToX(200);
  // Without the stop flag the jump is made and the smooth scroll stays pending.
  Cam->SetCamX(150, false);
  EXPECT_EQ(Cam->ScrollX, 1);
  Cam->BlockedRight = 1;
  Cam->SetCamX(160, true);
  EXPECT_EQ(Cam->X, 150);
  // The blocker refuses the move to 160, yet the flag still ends the scroll. The Update below
  // would otherwise head on toward 200.
  EXPECT_EQ(Cam->ScrollX, 0);
  Cam->Update();
  EXPECT_EQ(Cam->X, 150);
}

TEST_F(CameraTest, AnInactiveCameraNeitherScrollsNorCentres) {
  TFakePlayer player;
  // Far from the camera, so that any centring would show.
  player.At.PosXPixel = 1000;
  player.At.PosYPixel = 1000;
  Cam->SetMap(4000, 4000);
  Cam->SetCamX(100, true);
  Cam->SetCamY(100, true);
  Cam->ScrollToX(200);
  Cam->Active = 0;
  Cam->Update();
  Cam->Center();
  EXPECT_EQ(Cam->X, 103);
  EXPECT_EQ(Cam->Y, 100);
  Cam->Active = 1;
  // The pending scroll was only held while inactive: it resumes from 103 toward 200.
  Cam->Update();
  EXPECT_EQ(Cam->X, 106);
}

TEST_F(CameraTest, CenterPutsThePlayersBoxInTheMiddleAndClearsTheBlockers) {
  TFakePlayer player;
  player.At.PosXPixel = 400;
  player.At.PosYPixel = 300;
  player.At.BlockY = 31;
  player.At.PosX = 400.5f;
  player.At.PosY = 300.25f;
  Cam->SetMap(4000, 4000);
  Cam->ScrollToX(500);
  Cam->ScrollToY(500);
  Cam->BlockedLeft = Cam->BlockedUp = 1;
  Cam->Center();
  EXPECT_EQ(Cam->X, 400 - 160);
  // The whole BlockY is taken off, giving 149, not half of it.
  EXPECT_EQ(Cam->Y, 300 - 120 - 31);
  EXPECT_EQ(Cam->BlockedLeft, 0);
  EXPECT_EQ(Cam->BlockedUp, 0);
  EXPECT_EQ(Cam->ScrollX, 0);
  EXPECT_EQ(Cam->ScrollY, 0);
  // Centring also stores the player's position as the last measured one, fractions included, so
  // the jump does not count as player speed.
  EXPECT_EQ(Cam->OldPlayerX, 400.5f);
  EXPECT_EQ(Cam->OldPlayerY, 300.25f);
  // An odd emulated width centres through the exact half, truncated.
  Consts->GR_WIDTH = 321.0f;
  Cam->Center();
  EXPECT_EQ(Cam->X, 239);  // 400 - 160.5
}

TEST_F(CameraTest, WithoutAPlayerThereIsNothingToCentreOnOrMeasure) {
  // The rest of the test relies on no player being current, so one left over from an earlier test
  // would stop it here.
  ASSERT_EQ(CurrentPlayer(), nullptr);
  Cam->SetMap(4000, 4000);
  Cam->SetCamX(100, true);
  Cam->BlockedLeft = 1;
  Cam->OldPlayerX = 5;
  Cam->Center();
  Cam->InitPlayerPos();
  Cam->ScrollAhead(160, 176);
  // Starting from 1 shows that the call writes the zeros itself.
  float dx = 1, dy = 1;
  Cam->GetPlayerSpeed(dx, dy);
  EXPECT_EQ(dx, 0.0f);
  EXPECT_EQ(dy, 0.0f);
  EXPECT_EQ(Cam->X, 100);
  EXPECT_EQ(Cam->BlockedLeft, 1);
  EXPECT_EQ(Cam->OldPlayerX, 5.0f);
}

TEST_F(CameraTest, PlayerSpeedIsTheMoveSinceTheLastMeasurement) {
  TFakePlayer player;
  player.At.PosX = 10.0f;
  player.At.PosY = 20.0f;
  Cam->InitPlayerPos();
  player.At.PosX = 12.5f;
  player.At.PosY = 19.0f;
  float dx = 0, dy = 0;
  Cam->GetPlayerSpeed(dx, dy);
  EXPECT_EQ(dx, 2.5f);
  EXPECT_EQ(dy, -1.0f);
  // Each measurement becomes the base of the next, so asking twice without a move in between gives
  // zero.
  Cam->GetPlayerSpeed(dx, dy);
  EXPECT_EQ(dx, 0.0f);
  EXPECT_EQ(dy, 0.0f);
}

// ScrollAhead (160, 176) on a 320 by 240 view: half extents 80 and 88, thresholds 40 and 44.
TEST_F(CameraTest, ScrollAheadRunsAtTwiceThenOnceThePlayersSpeedAndStopsWithIt) {
  struct TCase {
    const char* What;
    int32_t Factor;   // ScrollSpeedX before
    int32_t Offset;   // the player's foot from the view's centre
    float Moved, Vel; // since the last measurement, and VelX
    int32_t WantFactor, WantX;
  };
  // The first row traced: offset 50 is beyond the threshold of 40 and the player moves right, so
  // the factor becomes 2 and the camera moves 2 * 3 = 6 pixels. At offset -85 the player is more
  // than 80 behind, which lowers the factor to 1. The factor follows VelX and the distance follows
  // the measured move, so a row can run without moving. A speed of 0.00005 counts as stopped, and
  // a move of 1.5 shifts the camera by one whole pixel.
  const TCase cases[] = {
      {"right of the threshold, moving right", 0, 50, 3.0f, 3.0f, 2, 1006},
      {"left of the threshold, moving left", 0, -50, -3.0f, -3.0f, 2, 994},
      {"only the speed says right", 0, 50, 0.0f, 0.5f, 2, 1000},
      {"at the threshold", 0, 40, 3.0f, 3.0f, 0, 1000},
      {"right of it, moving left", 0, 50, -3.0f, -3.0f, 0, 1000},
      {"left behind by half the extent", 2, -85, 3.0f, 3.0f, 1, 1003},
      {"not yet half behind", 2, -70, 3.0f, 3.0f, 2, 1006},
      {"stopped", 2, 10, 0.0f, 0.0f, 0, 1000},
      {"stopped after half the extent", 2, -85, 0.0f, 0.00005f, 0, 1000},
      {"not moved but still running", 1, 10, 0.0f, 0.5f, 1, 1000},
      {"slowing", 1, 10, 1.5f, 1.5f, 1, 1001},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TFakePlayer player;
    Cam->SetMap(4000, 4000);
    Cam->SetCamX(1000, true);
    Cam->SetCamY(500, true);
    Cam->ScrollSpeedX = c.Factor;
    Cam->ScrollSpeedY = 0;
    player.At.X = 1000 + 160 + c.Offset;
    // Level with the view's centre, so the vertical axis stays at rest.
    player.At.Y = 500 + 120;
    player.At.PosX = 1000.0f;
    player.At.PosY = 620.0f;
    // Stores the starting point; the amount added next is then exactly the measured move.
    Cam->InitPlayerPos();
    player.At.PosX += c.Moved;
    player.At.VelX = c.Vel;
    Cam->ScrollAhead(160, 176);
    EXPECT_EQ(Cam->ScrollSpeedX, c.WantFactor);
    EXPECT_EQ(Cam->X, c.WantX);
    EXPECT_EQ(Cam->Y, 500);
    // The measurement is taken even in the rows where the camera does not run.
    EXPECT_EQ(Cam->OldPlayerX, player.At.PosX);
  }
}

TEST_F(CameraTest, ScrollAheadMeasuresDownFromTheMiddleOfThePlayersBox) {
  TFakePlayer player;
  Cam->SetMap(4000, 4000);
  Cam->SetCamX(1000, true);
  Cam->SetCamY(500, true);
  player.At.BlockY = 31;  // half of it is 15 whole pixels
  player.At.X = 1160;
  // An offset of 44 is exactly the threshold and does not start the run; 45 does, moving the
  // camera 2 * 2 = 4 pixels.
  for (int32_t offset : {44, 45}) {
    Cam->SetCamY(500, true);
    Cam->ScrollSpeedY = 0;
    // View top, half the view, half the box, then the offset.
    player.At.Y = 500 + 120 + 15 + offset;
    player.At.PosY = 600.0f;
    Cam->InitPlayerPos();
    player.At.PosY = 602.0f;
    player.At.VelY = 2.0f;
    Cam->ScrollAhead(160, 176);
    EXPECT_EQ(Cam->ScrollSpeedY, offset > 44 ? 2 : 0) << offset;
    EXPECT_EQ(Cam->Y, offset > 44 ? 504 : 500) << offset;
  }
}

TEST_F(CameraTest, ScrollAheadStopsRunningWhereTheCameraCannotFollow) {
  TFakePlayer player;
  Cam->SetMap(640, 4000);
  Cam->SetCamX(286, true);
  Cam->SetCamY(500, true);
  player.At.X = 286 + 160 + 50;
  player.At.Y = 620;
  player.At.PosX = 400.0f;
  Cam->InitPlayerPos();
  player.At.PosX = 403.0f;
  player.At.VelX = 3.0f;
  Cam->ScrollAhead(160, 176);
  // The run asks for 286 + 6 = 292, but the far limit is 640 - 320 - 32 = 288. Falling short of
  // the request ends the run, even though the camera moved 2 pixels.
  EXPECT_EQ(Cam->X, 288);
  EXPECT_EQ(Cam->ScrollSpeedX, 0);

  Cam->SetCamX(200, true);
  Cam->BlockedRight = 1;
  player.At.X = 200 + 160 + 50;
  // Counts from the position measured by the previous ScrollAhead, so InitPlayerPos is not needed
  // again.
  player.At.PosX += 3.0f;
  Cam->ScrollAhead(160, 176);
  EXPECT_EQ(Cam->X, 200);
  // A move refused by a blocker ends the run just as the map's limit does.
  EXPECT_EQ(Cam->ScrollSpeedX, 0);
}

}  // namespace
}  // namespace mx
