/*
 * Tests collision boxes, tile probes and AirMove of a physics object on a small tile map. The
 * fixture places one object with a known box on a 20 by 20 map; tests add tiles, set position and
 * speed, and compare the result with pixel positions worked out by hand. Tiles are 16 pixels wide
 * and high, so column 6 covers pixels 96 to 111. Speeds pass through MoveBufferX and MoveBufferY,
 * which hold movement still owed from one tick to the next.
 */
#include "world/physics_object.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fake_player.h"
#include "test_objects.h"
#include "world/tile_codes.h"
#include "world_test_support.h"

namespace mx {
namespace {

using test::MakeMap;
using test::MakeTileset;
using test::TConstsScope;
using test::TTestPhysics;

// Tile 1 is solid, 2 a steep rising slope, 3 a one-way platform top.
class PhysicsObjectTest : public ::testing::Test {
protected:
  PhysicsObjectTest() {
    // The constants are changed through a scope object. The movement check stays off except in the
    // test that is about it.
    Consts->CHECK_MOVEMENT = 0;
    Obj->Init(Map.Get(), Cam.Get(), nullptr);
    // The box reaches 4 pixels to each side of X and 12 pixels up from Y, which is its lower edge.
    Obj->BlockX = 4;
    Obj->BlockY = 12;
    // Without gravity VelY stays what a test sets, so the end positions can be calculated exactly.
    Obj->Gravity = 0;
  }
  void Solid(int32_t column, int32_t row) { Map->SetLevelTile(column, row, 1); }

  TConstsScope Consts;
  Ref<TLevelMap> Map = MakeMap(20, 20, MakeTileset(3, {{1, COL_SOLID}, {2, COL_SLOPE_RISING_STEEP}, {3, COL_PLATFORM_TOP}}));
  Ref<TCamera> Cam = New<TCamera>();
  Ref<TTestPhysics> Obj = New<TTestPhysics>();
};

TEST_F(PhysicsObjectTest, NewObjectTakesThePhysicsConstants) {
  // Obj cannot be used here, because the fixture has already overwritten its gravity and box.
  const TTestPhysics o;
  EXPECT_EQ(o.Gravity, GlobalConsts->PH_GRAVITY);
  EXPECT_EQ(o.CW, GlobalConsts->PH_CW);
  EXPECT_EQ(o.MoveBufferX, 0.0);
  EXPECT_EQ(o.BlockX, 0);
}

TEST_F(PhysicsObjectTest, BoxesThatOnlyTouchDoNotCollideButStandingOnAPlatformCounts) {
  TTestPhysics other;
  other.BlockX = 4;
  other.BlockY = 12;
  Obj->MoveToPixel(100, 100);
  // The half widths add up to 8, so a distance of 8 only touches and 7 overlaps. Vertically, the
  // top of other at 112 - 12 = 100 meets Obj's lower edge.
  other.MoveToPixel(108, 100);  // side by side
  EXPECT_FALSE(Obj->CollidesWith(&other));
  other.MoveToPixel(107, 100);
  EXPECT_TRUE(Obj->CollidesWith(&other));
  other.MoveToPixel(100, 112);  // Obj stands exactly on top of other
  EXPECT_FALSE(Obj->CollidesWith(&other));
  EXPECT_TRUE(Obj->CollidesWithPlat(&other));
  EXPECT_FALSE(Obj->CollidesWith(nullptr));
  EXPECT_TRUE(Obj->CollidesWithBlock(100, 95, 2, 2));
  // The distance of 6 equals the half widths 4 + 2, so the boxes touch without overlapping.
  EXPECT_FALSE(Obj->CollidesWithBlock(106, 95, 2, 2));
}

TEST_F(PhysicsObjectTest, ProbesFindWallsFloorsAndCeilingsAndStoreTheTile) {
  Solid(4, 10);
  // Row 10 starts at pixel 160. BlockedDown looks one pixel below Y, so 159 is blocked and 158
  // free, while InBlockDown needs Y itself to be inside the tile.
  Obj->MoveToPixel(75, 159);
  EXPECT_TRUE(Obj->BlockedDown(0));
  EXPECT_EQ(Obj->_blockedX, 4);
  EXPECT_EQ(Obj->_blockedY, 10);
  Obj->MoveToPixel(75, 158);
  EXPECT_FALSE(Obj->BlockedDown(0));
  EXPECT_FALSE(Obj->InBlockDown());
  Obj->MoveToPixel(75, 160);
  EXPECT_TRUE(Obj->InBlockDown());

  // The right-hand probe reaches column X + BlockX + 1, the left-hand one X - BlockX.
  Solid(6, 9);
  // The tile covers columns 96 to 111: going right, 91 + 5 = 96 hits and 95 misses; going left,
  // 115 - 4 = 111 hits and 112 misses.
  for (const auto& [x, blocked] : {std::pair{91, true}, std::pair{90, false}}) {
    Obj->MoveToPixel(x, 159);
    EXPECT_EQ(Obj->BlockedRight(), blocked) << x;
  }
  for (const auto& [x, blocked] : {std::pair{115, true}, std::pair{116, false}}) {
    Obj->MoveToPixel(x, 159);
    EXPECT_EQ(Obj->BlockedLeft(), blocked) << x;
  }
  Solid(6, 7);
  // Row 7 ends at pixel 127. The upward probe reads Y - 12, which is 128 here and 127 one pixel
  // higher.
  Obj->MoveToPixel(100, 140);
  EXPECT_FALSE(Obj->BlockedUp());
  Obj->MoveToPixel(100, 139);
  EXPECT_TRUE(Obj->BlockedUp());
  EXPECT_EQ(Obj->_blockedY, 7);
}

TEST_F(PhysicsObjectTest, RecedingSlopeDoesNotBlockButAStraightWallDoes) {
  // A rising steep slope to the right: its surface recedes row by row as the box climbs.
  Map->SetLevelTile(7, 9, 2);
  // The right-hand probe reaches 107 + 5 = 112, the first column of tile 7, so slope and wall are
  // tested at the same spot.
  Obj->MoveToPixel(107, 159);
  EXPECT_FALSE(Obj->BlockedRight());
  Solid(7, 9);
  EXPECT_TRUE(Obj->BlockedRight());
}

TEST_F(PhysicsObjectTest, FallingOntoAFloorStopsOnTheLastFreeRow) {
  Solid(6, 10);
  Obj->MoveToPixel(100, 156);  // the floor begins at row 160
  // A full step would end at 161, inside the floor. The move ends at 159 and the rest of the step
  // is dropped, or the object would push into the floor on the next tick.
  Obj->VelY = 5.0f;
  Obj->AirMove(0, 1);
  EXPECT_EQ(Obj->PosY, 159.0f);
  EXPECT_EQ(Obj->VelY, 0.0f);
  EXPECT_EQ(Obj->MoveBufferX, 0.0);
  EXPECT_EQ(Obj->MoveBufferY, 0.0);
}

TEST_F(PhysicsObjectTest, SlowSpeedsMoveOnePixelEveryFewTicks) {
  Obj->MoveToPixel(100, 100);
  // 0.25 is exact in binary, so four ticks add up to exactly 1 and the pixel is taken on the
  // fourth and eighth.
  Obj->VelX = 0.25f;
  std::vector<float> xs;
  for (int i = 0; i < 8; ++i) {
    Obj->AirMove(0, 0);
    xs.push_back(Obj->PosX);
  }
  EXPECT_EQ(xs, (std::vector<float>{100, 100, 100, 101, 101, 101, 101, 102}));
  EXPECT_EQ(Obj->MoveBufferX, 0.0);
  Obj->AirMove(0, 0);
  EXPECT_EQ(Obj->MoveBufferX, 0.25);
}

TEST_F(PhysicsObjectTest, WallStopsHorizontalMovementWhileTheFallGoesOn) {
  for (int32_t row = 0; row < 20; ++row) Solid(7, row);
  Obj->MoveToPixel(107, 100);  // box reaches column 111; the wall starts at 112
  // The half pixel must go too: a blocked object is set to the whole pixel 107.
  Obj->PosX = 107.5f;
  Obj->VelX = 3;
  Obj->VelY = 2;
  Obj->AirMove(0, 0);
  EXPECT_EQ(Obj->PosX, 107.0f);
  EXPECT_EQ(Obj->VelX, 0.0f);
  EXPECT_EQ(Obj->PosY, 102.0f);
}

TEST_F(PhysicsObjectTest, HugeOwedMovementStaysFinite) {
  Obj->MoveToPixel(100, 100);
  Obj->MoveBufferX = 255.5;  // a step count of 256 would wrap to 0 in a byte
  Obj->AirMove(0, 0);
  EXPECT_TRUE(std::isfinite(Obj->PosX));
  EXPECT_GT(Obj->PosX, 100.0f);
  EXPECT_TRUE(std::isfinite(Obj->MoveBufferX));
}

TEST_F(PhysicsObjectTest, MovementCheckReportsAJumpInPosition) {
  test::TLogCapture log;
  test::TCapture streams;
  Consts->CHECK_MOVEMENT = 1;
  Map->Title = "Hill";
  Map->Tileset = "grass";
  Obj->MoveToPixel(100, 100);
  // With speed 0 the object should stay where it is, so the 20 pixels paid out of the buffer are
  // what the check reports.
  Obj->MoveBufferX = 20;  // owed from before, far more than the speed of 0
  Obj->AirMove(0, 0);
  const std::string lines = log.Lines();
  EXPECT_NE(lines.find("\nWARNING: bad movement in AirMove() detected.\nStarting at (100.000000, 100.000000) with a "
                       "speed vector of (0.00000000, 0.00000000)\nEnding at (120.000000, 100.000000)\n"
                       "Map was \"Hill\", TileSet was \"grass\"\nActor's Type was TPhysicsObject\n\n"),
            std::string::npos)
      << lines;
  EXPECT_EQ(streams.Err, "WARNING: BAD MOVEMENT!\n");
}

TEST_F(PhysicsObjectTest, IllegalFrameIsLoggedAndDrawnAsFrameZero) {
  test::TLogCapture log;
  TTestPhysics o;
  o.PicFrames = 4;
  // Frames count from 0, so with 4 frames the last valid number is 3.
  o.PicNum = 4;
  o.PicFile = "guard";
  EXPECT_EQ(o.GetImageIndex(), 0);
  EXPECT_EQ(log.Lines(),
            "Warning: illegal PicNum value 4 in visible object type TPhysicsObject (PicFile=\"guard\", PicFrames=4)\n"
            " Using frame 0 instead.\n");
}

}  // namespace
}  // namespace mx
