/*
 * Exercises the movement of an actor on a small tile map: walking, slopes, walls, falling, riding
 * platforms and choosing frames. The fixture builds a 20 by 20 map with one solid floor and places
 * a test actor on it; tests then change single tiles, move the actor to a pixel and call one
 * movement step at a time. PosY is the actor's foot, so standing on the floor at pixel 160 means
 * 159.
 */
#include "world/actor.h"

#include <gtest/gtest.h>

#include "fake_player.h"
#include "test_objects.h"
#include "world/tile_codes.h"
#include "world_test_support.h"

namespace mx {
namespace {

using test::MakeMap;
using test::MakeTileset;
using test::TConstsScope;
using test::TTestActor;

// Row 10 is a floor of solid tiles (pixels 160 and below).
class ActorTest : public ::testing::Test {
protected:
  ActorTest() {
    Consts->CHECK_MOVEMENT = 0;
    for (int32_t column = 0; column < 20; ++column) Map->SetLevelTile(column, 10, 1);
    Hero->Init(Map.Get(), Cam.Get(), nullptr);
    Hero->BlockX = 4;
    Hero->BlockY = 12;
  }

  // Declared first, so the default constants are in place before the map, camera and actor are
  // built and stay until those are gone.
  TConstsScope Consts;
  Ref<TLevelMap> Map = MakeMap(20, 20, MakeTileset(3, {{1, COL_SOLID}, {2, COL_SLOPE_RISING_STEEP}}));
  Ref<TCamera> Cam = New<TCamera>();
  Ref<TTestActor> Hero = New<TTestActor>();
};

TEST_F(ActorTest, SetVelocityFollowsTheDirectionTable) {
  struct Case { int32_t direction; float x, y; };
  for (const Case& c : {Case{0, -3, 0}, Case{1, 3, 0}, Case{2, 0, -3}, Case{3, 0, 3}, Case{4, -3, -3},
                        Case{5, 3, -3}, Case{6, -3, 3}, Case{7, 3, 3}, Case{8, 7, 7}, Case{9, 0, 0}, Case{12, 7, 7}}) {
    // Both start at 7 so that an untouched velocity shows: directions 8 and 12 leave it alone,
    // while 9 sets it to zero.
    Hero->VelX = Hero->VelY = 7;
    Hero->SetDirection(c.direction);
    Hero->SetVelocity(3);
    EXPECT_EQ(Hero->VelX, c.x) << c.direction;
    EXPECT_EQ(Hero->VelY, c.y) << c.direction;
  }
  EXPECT_EQ(OppositeDirection(4), 7);
  EXPECT_EQ(OppositeDirection(9), 8);
  // A direction past the table gives 0.
  EXPECT_EQ(OppositeDirection(10), 0);
}

TEST_F(ActorTest, WalkerMovesTwoPixelsATickAndFallsWhereTheGroundEnds) {
  Hero->MoveToPixel(100, 159);
  Hero->Action = ACTION_WALK;
  Hero->Update();
  EXPECT_EQ(Hero->PosX, 102.0f);
  EXPECT_EQ(Hero->Action, ACTION_WALK);
  Map->SetLevelTile(6, 10, 0);
  Map->SetLevelTile(7, 10, 0);
  // Pixel 95 is the last of column 5, so the next step leads over the gap in columns 6 and 7.
  Hero->MoveToPixel(95, 159);
  Hero->Update();
  EXPECT_EQ(Hero->Action, ACTION_AIR);
  Hero->Stand();
  Hero->GroundMove();  // speed 0: no fall test
  EXPECT_EQ(Hero->Action, ACTION_STAND);
}

TEST_F(ActorTest, WalkerClimbsASteepSlopeOnePixelPerPixel) {
  // The slope covers x 112 to 127 just above the floor.
  Map->SetLevelTile(7, 9, 2);
  Hero->MoveToPixel(111, 159);
  for (int i = 0; i < 4; ++i) Hero->Walk();
  EXPECT_EQ(Hero->PosX, 119.0f);
  // Four steps of two pixels end at 119, which is eight pixels into the slope, so the foot has
  // risen from 159 to 151.
  EXPECT_EQ(Hero->PosY, 159.0f - (119 - 112 + 1));
}

TEST_F(ActorTest, WalkerStopsAtAWallAndLosesItsBuffer) {
  for (int32_t row = 0; row < 10; ++row) Map->SetLevelTile(7, row, 1);
  Hero->MoveToPixel(106, 159);
  Hero->MoveBufferX = 0.5;
  Hero->Walk();
  // The wall starts at x 112. At 107 the box, with BlockX 4, reaches 111, so only one of the two
  // pixels is walked.
  EXPECT_EQ(Hero->PosX, 107.0f);
  EXPECT_EQ(Hero->Action, ACTION_STAND);
  EXPECT_EQ(Hero->MoveBufferX, 0.0);
}

TEST_F(ActorTest, FallingActorLandsOnTheFloor) {
  Hero->MoveToPixel(100, 150);
  Hero->Action = ACTION_AIR;
  Hero->VelX = -0.5f;
  // The limit of 30 ticks ends the loop even if the actor never lands.
  for (int i = 0; i < 30 && Hero->Action == ACTION_AIR; ++i) Hero->Update();
  EXPECT_EQ(Hero->Action, ACTION_STAND);
  EXPECT_EQ(Hero->PosY, 159.0f);
  EXPECT_EQ(Hero->VelY, 0.0f);
  // On landing the actor faces the way it was drifting, here left because VelX is negative.
  EXPECT_EQ(Hero->Direction, DIR_LEFT);
}

TEST_F(ActorTest, FramesByDirection) {
  test::TLogCapture log;
  Hero->Anims = 4;
  Hero->PicFrames = 8;
  Hero->PicNum = 2;
  Hero->PicFile = "zolt";
  Hero->Direction = DIR_LEFT;
  // Left-facing frames follow the right-facing ones: 2 + 4 = 6. Down would give 2 + 3 * 4 = 14,
  // beyond the 8 frames, so PicNum is used and a warning logged.
  EXPECT_EQ(Hero->GetImageIndex(), 6);
  Hero->Direction = DIR_RIGHT;
  EXPECT_EQ(Hero->GetImageIndex(), 2);
  Hero->Direction = DIR_DOWN;
  EXPECT_EQ(Hero->GetImageIndex(), 2);
  EXPECT_EQ(log.Lines(),
            "Warning: illegal sprite frame value 14 in actor type TActor after adjusting for current direction "
            "(PicFile=\"zolt\", PicFrames=8, Anims=4, Direction=3)\n Using frame 2 instead.\n");
}

TEST_F(ActorTest, PlaceOnGroundTriesDownwardFirstWithinOneTile) {
  Map->SetLevelTile(5, 10, 0);
  Map->SetLevelTile(5, 11, 1);  // a floor at row 176 under column 5
  Map->SetLevelTile(6, 10, 0);
  Hero->MoveToPixel(85, 173);  // 3 pixels above that floor
  Hero->PlaceOnGround();
  EXPECT_EQ(Hero->PosY, 175.0f);
  Map->SetLevelTile(6, 10, 1);
  Hero->MoveToPixel(100, 139);  // 20 pixels above the floor of column 6
  Hero->PlaceOnGround();
  // Standing there would need a drop of 20 pixels, more than one 16-pixel tile, so the actor stays
  // put.
  EXPECT_EQ(Hero->PosY, 139.0f);
}

TEST_F(ActorTest, PlaceOnGround1EndsOnAFloorOrStaysWhenThereIsNone) {
  // The foot starts inside the floor, so here the actor has to be moved up.
  Hero->MoveToPixel(100, 165);
  Hero->PlaceOnGround1();
  EXPECT_EQ(Hero->PosY, 159.0f);
  Map->SetLevelTile(6, 10, 0);
  Hero->MoveToPixel(100, 150);
  Hero->PlaceOnGround1();  // nothing below down to the map's edge
  EXPECT_EQ(Hero->PosY, 150.0f);
}

TEST_F(ActorTest, RidingAPlatformAndItsReactions) {
  const Ref<TTestActor> platform = New<TTestActor>();
  platform->BlockX = 16;
  platform->BlockY = 8;
  platform->MoveToPixel(100, 120);
  Hero->MoveToPixel(100, 111);
  Hero->Action = ACTION_POGO;
  Hero->Ride(platform.Get());
  EXPECT_EQ(Hero->Action, ACTION_STAND);  // a pogo rider only lands
  Hero->Action = ACTION_WALK;
  Hero->Ride(platform.Get());
  EXPECT_EQ(Hero->Action, ACTION_WALK_PLATFORM);
  // The platform's top is its foot less its BlockY: 120 - 8 = 112.
  EXPECT_EQ(Hero->PosY, 112.0f);
  platform->PosX += 3;
  platform->PosY -= 2;
  // The rider is carried by the platform's own movement since the last call, 3 right and 2 up.
  Hero->FollowPlatform();
  EXPECT_EQ(Hero->PosX, 103.0f);
  EXPECT_EQ(Hero->PosY, 110.0f);
  Hero->Action = ACTION_DYING;
  Hero->Ride(platform.Get());
  EXPECT_EQ(Hero->Action, ACTION_DYING);
}

TEST_F(ActorTest, PlatformThatIsGoneLetsTheRiderFall) {
  Ref<TTestActor> platform = New<TTestActor>();
  platform->MoveToPixel(100, 120);
  Hero->Ride(platform.Get());
  // Riding does not keep the platform alive; the rider finds it gone on its next follow step.
  platform = nullptr;
  Hero->FollowPlatform();
  EXPECT_EQ(Hero->Action, ACTION_AIR);
}

TEST_F(ActorTest, EdgesPolesAndPositionRandom) {
  Map->SetLevelTile(7, 10, 0);
  Hero->MoveToPixel(111, 159);
  EXPECT_TRUE(Hero->IsAtEdge(DIR_RIGHT));
  EXPECT_FALSE(Hero->IsAtEdge(DIR_LEFT));
  EXPECT_FALSE(Hero->IsAtEdge(DIR_UP));
  Map->FTileSet->Tiles[3] = New<TTile>();
  Map->FTileSet->Tiles[3]->TileType = TILE_POLE;
  Map->SetLevelTile(6, 9, 3);
  Hero->MoveToPixel(100, 159);
  EXPECT_TRUE(Hero->IsOverPole(0));
  // The pole fills column 6, x 96 to 111; an offset of -8 tests x 92, in column 5.
  EXPECT_FALSE(Hero->IsOverPole(-8));
  Cam->X = 3;
  // 100 ^ 159 ^ 3 is 248, and 248 % 7 is 3. A limit of 0 returns 0 instead of dividing.
  EXPECT_EQ(Hero->MyRandom(7), (100 ^ 159 ^ 3) % 7);
  EXPECT_EQ(Hero->MyRandom(0), 0);
}

TEST_F(ActorTest, FixAirBlocksTakesTheShortestWayOut) {
  Hero->MoveToPixel(100, 162);  // foot 3 pixels deep in the floor
  Hero->FixAirBlocks();
  // Up is the nearest way out, so x must not change.
  EXPECT_EQ(Hero->PosX, 100.0f);
  EXPECT_LT(Hero->PosY, 162.0f);
  EXPECT_GE(Hero->PosY, 158.0f);
}

}  // namespace
}  // namespace mx
