/*
 * Checks the drawing calls by drawing into a 64 by 48 window and reading the pixels back, once for
 * each back-end. The fixture opens a new mode for each test and sets red as the colour; a test
 * then sets origin, handle, scale, rotation, blend or viewport before the draw calls they are to
 * act on. Grabbed frames are often reduced to the box around one colour and its pixel count, so
 * that a shape's place, size and gaps show in a few numbers.
 */
#include "platform/graphics/draw.h"

#include <gtest/gtest.h>

#include "graphics_scope.h"
#include "platform/fonts/image_font.h"

namespace mx {
namespace {

using test::ALL_BACKENDS;
using test::GrabWindow;
using test::TGraphicsScope;

constexpr uint32_t RED = 0xFFFF0000u, BACK = 0xFF000000u;

// The pixels of a colour, as the rectangle around them and their number.
struct TInk {
  // The box starts inside out, so the first pixel found sets all four edges. If there is none,
  // Count stays 0 and X1 is less than X0.
  int X0 = 1 << 30, Y0 = 1 << 30, X1 = -1, Y1 = -1, Count = 0;
};

TInk InkOf(const TPixmap& frame, uint32_t colour) {
  TInk ink;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      // The whole value must match, alpha included, so blended or smoothed pixels are not counted.
      if (frame.ReadPixel(x, y) != colour) continue;
      ink.X0 = std::min(ink.X0, x);
      ink.Y0 = std::min(ink.Y0, y);
      ink.X1 = std::max(ink.X1, x);
      ink.Y1 = std::max(ink.Y1, y);
      ++ink.Count;
    }
  return ink;
}

class DrawingOnEachBackend : public testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    _Scope = std::make_unique<TGraphicsScope>(GetParam(), 64, 48);
    // A fatal failure in SetUp keeps the test body from running, so no test draws without a mode.
    ASSERT_TRUE(_Scope->Mode);
    SetColor(255, 0, 0);
  }
  void TearDown() override { _Scope.reset(); }

private:
  std::unique_ptr<TGraphicsScope> _Scope;
};

TEST_P(DrawingOnEachBackend, ShapesArePlacedByOriginAndHandleAndSizedByScale) {
  SetOrigin(10, 20);
  SetScale(2, 3);
  SetHandle(1, 1);
  DrawRect(5, 5, 4, 2);
  // x: 10 + 5 - 2 = 13 to 13 + 8; y: 20 + 5 - 3 = 22 to 22 + 6.
  const TInk ink = InkOf(*GrabWindow(), RED);
  EXPECT_EQ(ink.X0, 13);
  EXPECT_EQ(ink.X1, 20);
  EXPECT_EQ(ink.Y0, 22);
  EXPECT_EQ(ink.Y1, 27);
  // The scaled size is 4 * 2 by 2 * 3, and 8 * 6 = 48 leaves no room for gaps.
  EXPECT_EQ(ink.Count, 48);
}

TEST_P(DrawingOnEachBackend, RotationTurnsShapesClockwiseAboutTheirPosition) {
  SetRotation(90);
  // A quarter turn moves an offset of dx, dy to -dy, dx. The width of 10 runs down from row 10 to
  // 19, and the height of 2 goes left into columns 18 and 19.
  DrawRect(20, 10, 10, 2);
  const TInk ink = InkOf(*GrabWindow(), RED);
  EXPECT_EQ(ink.X0, 18);
  EXPECT_EQ(ink.X1, 19);
  EXPECT_EQ(ink.Y0, 10);
  EXPECT_EQ(ink.Y1, 19);
  EXPECT_EQ(ink.Count, 20);
  SetRotation(45);
  Cls();
  // Half the diagonal of the square is 10 * 0.707, about 7, to either side of x = 32. The area
  // stays 100, but which edge pixels are filled may vary, hence the tolerances.
  DrawRect(32, 10, 10, 10);
  const TInk diamond = InkOf(*GrabWindow(), RED);
  EXPECT_NEAR(diamond.Count, 100, 8);
  EXPECT_NEAR(diamond.X0, 32 - 7, 1);
  EXPECT_NEAR(diamond.X1, 32 + 7, 1);
}

TEST_P(DrawingOnEachBackend, TheViewportClipsEverything) {
  SetViewport(10, 10, 20, 15);
  int x, y, w, h;
  GetViewport(x, y, w, h);
  EXPECT_EQ(w, 20);
  SetClsColor(0, 0, 255);
  Cls();
  // Rectangle, oval, line, text and image each reach past the viewport, which spans columns 10 to
  // 29 and rows 10 to 24. Any call that ignored it would leave red outside.
  DrawRect(0, 0, 64, 48);
  DrawOval(-10, -10, 80, 80);
  DrawLine(0, 12, 63, 12);
  DrawText("WWWWWWWWWW", 0, 12);
  auto image = TImage::Create(40, 40, 1, 0);
  image->Lock(0)->ClearPixels(RED);
  image->Unlock(0);
  DrawImage(*image, 0, 0);
  const auto frame = GrabWindow();
  const TInk ink = InkOf(*frame, RED);
  EXPECT_EQ(ink.X0, 10);
  EXPECT_EQ(ink.Y0, 10);
  EXPECT_EQ(ink.X1, 29);
  EXPECT_EQ(ink.Y1, 24);
  EXPECT_EQ(ink.Count, 300);
  EXPECT_EQ(InkOf(*frame, 0xFF0000FFu).Count, 0);  // drawn over entirely
  // Cls keeps to the viewport as well: the 3072 - 300 = 2772 pixels outside stay black instead of
  // turning blue.
  EXPECT_EQ(InkOf(*frame, BACK).Count, 64 * 48 - 300);
  // A viewport partly outside the window clips to the window.
  SetViewport(60, 40, 100, 100);
  DrawRect(0, 0, 64, 48);
  // The window ends at 64 by 48, so columns 60 to 63 and rows 40 to 47 add 32 pixels to the 300
  // already there.
  EXPECT_EQ(InkOf(*GrabWindow(), RED).Count, 300 + 4 * 8);
}

TEST_P(DrawingOnEachBackend, BlendModesMixWithWhatIsThere) {
  // This background is 0xC86432, the value expected wherever a case draws nothing.
  SetClsColor(200, 100, 50);
  Cls();
  struct TCase {
    int Blend;
    float Alpha;
    int R, G, B;
    uint32_t Want;
  };
  // For the light case, 200 + 50 = 250, 100 + 100 = 200, and 50 + 250 = 300 stops at 255. For the
  // shade case the factors are 1, 0 and 1, which leaves 200, 0 and 50.
  const TCase cases[] = {
      {SOLIDBLEND, 0.5f, 100, 200, 250, 0xFF64C8FAu},  // alpha ignored
      {MASKBLEND, 0.4f, 100, 200, 250, 0xFFC86432u},   // below one half: nothing
      {MASKBLEND, 0.6f, 100, 200, 250, 0xFF64C8FAu},
      {ALPHABLEND, 1.0f, 100, 200, 250, 0xFF64C8FAu},
      {ALPHABLEND, 0.0f, 100, 200, 250, 0xFFC86432u},
      {LIGHTBLEND, 1.0f, 50, 100, 250, 0xFFFAC8FFu},   // added, blue saturates
      {SHADEBLEND, 0.3f, 255, 0, 255, 0xFFC80032u},    // multiplied, alpha ignored
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SetBlend(cases[i].Blend);
    SetAlpha(cases[i].Alpha);
    SetColor(cases[i].R, cases[i].G, cases[i].B);
    // Each case has a square of its own, so it mixes with the background and not with the case
    // before.
    DrawRect(static_cast<float>(i * 4), 0, 4, 4);
  }
  SetBlend(ALPHABLEND);
  SetAlpha(0.5f);
  SetColor(0, 0, 0);
  DrawRect(40, 0, 4, 4);
  const auto frame = GrabWindow();
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(frame->ReadPixel(static_cast<int>(i * 4) + 1, 1), cases[i].Want) << i;
  // Half of 200, 100, 50 over black is 100, 50, 25, with one step allowed for rounding.
  const uint32_t half = frame->ReadPixel(41, 1);
  EXPECT_NEAR((half >> 16) & 255, 100, 1);
  EXPECT_NEAR((half >> 8) & 255, 50, 1);
  EXPECT_NEAR(half & 255, 25, 1);
}

TEST_P(DrawingOnEachBackend, ImagesAreTintedMaskedAndPlacedByTheirHandle) {
  // One row of alphas: 0, 100, 200 and 255, white.
  auto image = TImage::Create(4, 1, 1, 0);
  auto pixels = image->Lock(0);
  // Masking draws from one half up: 100 / 255 is about 0.39 and drops out, 200 / 255 is about 0.78
  // and stays. White lets the tint come out as exactly 10, 20, 30.
  const uint32_t alphas[] = {0, 100, 200, 255};
  for (int x = 0; x < 4; ++x) pixels->WritePixel(x, 0, (alphas[x] << 24) | 0xFFFFFFu);
  image->Unlock(0);
  image->HandleX = 2;
  SetColor(10, 20, 30);
  SetBlend(MASKBLEND);
  SetScale(3, 2);
  DrawImage(*image, 20, 5);
  // With the handle at column 2, the opaque columns 2 and 3 land on x = 39 and 38, and the
  // transparent ones on 40 and 41.
  SetScale(-1, 1);
  DrawImage(*image, 40, 20);
  const auto frame = GrabWindow();
  const uint32_t tint = 0xFF0A141Eu;
  // Columns of 3 pixels from x = 20 - 6: transparent, transparent, drawn, drawn.
  const TInk ink = InkOf(*frame, tint);
  EXPECT_EQ(frame->ReadPixel(19, 5), BACK);
  EXPECT_EQ(frame->ReadPixel(20, 5), tint);
  EXPECT_EQ(frame->ReadPixel(25, 6), tint);
  EXPECT_EQ(frame->ReadPixel(26, 5), BACK);
  // Mirrored: the handle stays at 40, the opaque columns land left of it.
  EXPECT_EQ(frame->ReadPixel(38, 20), tint);
  EXPECT_EQ(frame->ReadPixel(39, 20), tint);
  EXPECT_EQ(frame->ReadPixel(40, 20), BACK);
  EXPECT_EQ(frame->ReadPixel(37, 20), BACK);
  // Two opaque columns, each 3 wide and 2 high, make 12 pixels, and the mirrored image adds 2.
  EXPECT_EQ(ink.Count, 6 * 2 + 2);
}

TEST_P(DrawingOnEachBackend, OvalsFillTheirBox) {
  DrawOval(10, 10, 20, 10);
  const auto frame = GrabWindow();
  const TInk ink = InkOf(*frame, RED);
  EXPECT_EQ(ink.X0, 10);
  EXPECT_EQ(ink.X1, 29);
  EXPECT_EQ(ink.Y0, 10);
  EXPECT_EQ(ink.Y1, 19);
  EXPECT_NEAR(ink.Count, 157, 12);  // pi * 10 * 5
  // The box covers columns 10 to 29, so x and 39 - x mirror each other about its centre.
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 20; ++x) EXPECT_EQ(frame->ReadPixel(x, y), frame->ReadPixel(39 - x, y)) << x << "," << y;
}

TEST_P(DrawingOnEachBackend, LinesDrawTheirLastPixelOnRequest) {
  DrawLine(2, 2, 10, 2, true);
  DrawLine(2, 5, 10, 5, false);
  DrawLine(20, 20, 25, 25);
  DrawLine(30, 30, 30, 30, false);
  SetOrigin(0.5f, 0.5f);
  // The end lies far below the window. Only the part down to row 47 can show, and the huge
  // distance must not spoil it.
  DrawLine(40, 2, 40, 40000000.0f);
  const auto frame = GrabWindow();
  // In order: 9 with the last pixel, 8 without it, 6 on the diagonal, none for the single point,
  // and 46 for rows 2 to 47 of the long line.
  EXPECT_EQ(InkOf(*frame, RED).Count, 9 + 8 + 6 + 48 - 2);
  EXPECT_EQ(frame->ReadPixel(10, 2), RED);
  EXPECT_EQ(frame->ReadPixel(10, 5), BACK);
  EXPECT_EQ(frame->ReadPixel(9, 5), RED);
  EXPECT_EQ(frame->ReadPixel(23, 23), RED);
  EXPECT_EQ(frame->ReadPixel(30, 30), BACK);
}

TEST_P(DrawingOnEachBackend, TextUsesTheBuiltInFontUnlessAnotherIsSet) {
  EXPECT_EQ(TextHeight(), 11);
  // Four characters of 6 pixels each.
  EXPECT_EQ(TextWidth("Zolt"), 24);
  DrawText("I", 3, 4);
  const TInk ink = InkOf(*GrabWindow(), RED);
  // The I: a bar of three on rows 2 and 8 of the glyph, a stem between.
  EXPECT_EQ(ink.X0, 4);
  EXPECT_EQ(ink.X1, 6);
  EXPECT_EQ(ink.Y0, 6);
  EXPECT_EQ(ink.Y1, 12);
  EXPECT_EQ(ink.Count, 3 + 5 + 3);
  auto truetype = LoadImageFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20, 0);
  ASSERT_TRUE(truetype);
  SetImageFont(truetype);
  EXPECT_GT(TextHeight(), 20);
  SetImageFont(nullptr);
  EXPECT_EQ(TextHeight(), 11);
}

TEST_P(DrawingOnEachBackend, GrabsReadBlackOutsideTheWindow) {
  DrawRect(0, 0, 2, 2);
  auto corner = GrabPixmap(-2, -2, 4, 4);
  ASSERT_TRUE(corner);
  // The grab starts at -2, -2, so its pixel 3, 3 is window pixel 1, 1, the last one of the red
  // square.
  EXPECT_EQ(corner->ReadPixel(0, 0), OPAQUE_BLACK);
  EXPECT_EQ(corner->ReadPixel(3, 3), RED);
  auto outside = GrabImage(100, 100, 3, 3, 0);
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside->Frame(0)->ReadPixel(2, 2), OPAQUE_BLACK);
  // A place outside the window still gives a black picture, but an empty size gives null.
  EXPECT_FALSE(GrabPixmap(0, 0, 0, 5));
}

INSTANTIATE_TEST_SUITE_P(Backends, DrawingOnEachBackend, testing::ValuesIn(ALL_BACKENDS), test::BackendName);

}  // namespace
}  // namespace mx
