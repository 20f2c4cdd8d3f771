/*
 * Checks images as lists of frames that are copied from pixmaps: cut from a strip, masked by a
 * colour, or given one by one in different sizes. Pixels are changed between Lock and Unlock, and
 * the version then tells others to take them anew. The automatic flags and the mask colour are
 * shared by the whole program, so tests that depend on them hold a scope that sets the defaults
 * again.
 */
#include "platform/graphics/image.h"

#include <gtest/gtest.h>

#include "platform/graphics/png.h"
#include "support/test_support.h"

namespace mx {
namespace {

// Restores the automatic flags and the mask colour that a test changes.
struct TImageSettingsScope {
  // Also runs when a failed ASSERT leaves the test early, so later tests still start with black as
  // the mask.
  ~TImageSettingsScope() {
    SetAutoImageFlags(MASKEDIMAGE | FILTEREDIMAGE);
    SetMaskColor(0, 0, 0);
  }
};

// Three 2 by 2 cells side by side, cell i filled with i + 1 in blue, and one black pixel.
Ref<TPixmap> Strip() {
  auto p = TPixmap::Create(6, 2);
  // x / 2 + 1 gives 1 for columns 0 and 1, 2 for columns 2 and 3, and 3 for columns 4 and 5.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 6; ++x) p->WritePixel(x, y, 0xFF000000u | (x / 2 + 1));
  p->WritePixel(5, 1, 0xFF000000u);
  return p;
}

TEST(Image, AnimationStripsCutCellsAndRefuseMissingOnes) {
  TImageSettingsScope scope;
  test::TTempDir dir;
  ASSERT_TRUE(SavePixmapPNG(*Strip(), dir / "strip.png", 9));
  // Two frames from cell 1 on: frame 0 is the cell filled with 2, and frame 1 is the last cell
  // with the black pixel in its corner. Flags of 0 keep that pixel opaque.
  auto image = LoadAnimImage(dir / "strip.png", 2, 2, 1, 2, 0);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Frames(), 2);
  EXPECT_EQ(image->Width, 2);
  EXPECT_EQ(image->Height, 2);
  EXPECT_EQ(image->Frame(0)->ReadPixel(0, 0), 0xFF000002u);
  EXPECT_EQ(image->Frame(1)->ReadPixel(1, 1), 0xFF000000u);
  EXPECT_FALSE(image->Frame(2));
  // Three frames from cell 1 would need a cell 3, but the strip ends with cell 2.
  EXPECT_FALSE(LoadAnimImage(dir / "strip.png", 2, 2, 1, 3, 0));
  EXPECT_FALSE(LoadAnimImage(dir / "strip.png", 0, 2, 0, 1, 0));
  EXPECT_FALSE(LoadAnimImage(dir / "missing.png", 2, 2, 0, 1, 0));
}

TEST(Image, FlagsMaskTheMaskColourAndCentreTheHandle) {
  TImageSettingsScope scope;
  auto strip = Strip();
  // The automatic flags mask black at start.
  auto masked = TImage::FromPixmap(*strip);
  EXPECT_EQ(masked->Flags(), MASKEDIMAGE | FILTEREDIMAGE);
  EXPECT_EQ(masked->Frame(0)->ReadPixel(5, 1) >> 24, 0u);
  EXPECT_EQ(masked->Frame(0)->ReadPixel(4, 1), 0xFF000003u);
  SetAutoImageFlags(0);
  auto plain = TImage::FromPixmap(*strip);
  EXPECT_EQ(plain->Flags(), 0);
  EXPECT_EQ(plain->Frame(0)->ReadPixel(5, 1), 0xFF000000u);
  // Blue 2 fills the whole of cell 1, so frame 1 turns clear while frame 0 stays opaque. The
  // handle goes to the middle of a cell, 2 / 2 = 1.
  SetMaskColor(0, 0, 2);
  auto blue = TImage::FromPixmapCells(*strip, 2, 2, 0, 3, MASKEDIMAGE | MIDHANDLEIMAGE);
  EXPECT_EQ(blue->Frame(1)->ReadPixel(0, 0) >> 24, 0u);
  EXPECT_EQ(blue->Frame(0)->ReadPixel(0, 0) >> 24, 255u);
  EXPECT_EQ(blue->HandleX, 1.0f);
  EXPECT_EQ(blue->HandleY, 1.0f);
  // The image keeps copies: the pixmap it came from is untouched.
  EXPECT_EQ(strip->ReadPixel(2, 0), 0xFF000002u);
}

TEST(Image, UnlockTellsBackEndsThatPixelsChanged) {
  auto image = TImage::Create(4, 4, 2, 0);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Frame(1)->ReadPixel(3, 3), 0u);
  const uint32_t before = image->Version();
  auto pixels = image->Lock(1);
  pixels->WritePixel(3, 3, 0xFFFFFFFFu);
  image->Unlock(1);
  // Only a difference counts; the version need not grow by a certain step.
  EXPECT_NE(image->Version(), before);
  EXPECT_EQ(image->Frame(1)->ReadPixel(3, 3), 0xFFFFFFFFu);
  EXPECT_FALSE(image->Lock(2));
  EXPECT_FALSE(TImage::Create(4, 4, 0, 0));
}

TEST(Image, FramesOfTheirOwnSizesAreCopies) {
  auto picture = TPixmap::Create(8, 4, PF_RGBA8888, 0xFF00FF00u);
  // A window onto the picture from column 2, so frame pixel 0, 0 comes from picture pixel 2, 0.
  // The write at the end must not reach back there.
  auto window = picture->Window(2, 0, 3, 4);
  auto image = TImage::FromFrames({window, nullptr, TPixmap::Create(1, 1, PF_A8, 0x80000000u)}, 0);
  ASSERT_EQ(image->Frames(), 3);
  EXPECT_EQ(image->Frame(0)->Width(), 3);
  // A null frame keeps its place, so the frame after it is still number 2.
  EXPECT_FALSE(image->Frame(1));
  // The A8 format holds alpha alone, and its colour reads as white.
  EXPECT_EQ(image->Frame(2)->ReadPixel(0, 0), 0x80FFFFFFu);
  image->Lock(0)->WritePixel(0, 0, 0u);
  EXPECT_EQ(picture->ReadPixel(2, 0), 0xFF00FF00u);
}

}  // namespace
}  // namespace mx
