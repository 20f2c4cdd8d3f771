/*
 * Checks the pixel buffer on small pictures whose colours are easy to follow by hand. Colours go
 * in and out as 0xAARRGGBB numbers, while the raw bytes are read through Pixels() where the memory
 * layout matters. The tests move from one buffer to conversions, to windows that share a buffer,
 * and to operations that copy between buffers or cut one into cells. They share no state and need
 * no order.
 */
#include "platform/graphics/pixmap.h"

#include <gtest/gtest.h>

namespace mx {
namespace {

TEST(Pixmap, CreateFillsAndRefusesBadSizes) {
  auto p = TPixmap::Create(3, 2, PF_RGBA8888, 0x80102030u);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Pitch(), 12);
  EXPECT_EQ(p->ReadPixel(2, 1), 0x80102030u);
  const uint8_t* bytes = p->Pixels();
  EXPECT_EQ(bytes[0], 0x10);  // R, G, B, A in memory
  EXPECT_EQ(bytes[3], 0x80);
  EXPECT_FALSE(TPixmap::Create(0, 5));
  EXPECT_FALSE(TPixmap::Create(5, -1));
  EXPECT_FALSE(TPixmap::Create(TPixmap::MAX_PIXMAP_SIDE + 1, 1));
  EXPECT_EQ(p->ReadPixel(3, 0), 0u);
  p->WritePixel(-1, 0, 0xFFFFFFFFu);  // outside: ignored
  EXPECT_EQ(p->ReadPixel(0, 0), 0x80102030u);
}

TEST(Pixmap, AlphaOnlyReadsAsWhiteAndConvertsBothWays) {
  auto rgba = TPixmap::Create(2, 1, PF_RGBA8888, 0x7F112233u);
  auto alpha = rgba->Convert(PF_A8);
  ASSERT_EQ(alpha->Format(), PF_A8);
  EXPECT_EQ(alpha->Pixels()[0], 0x7F);
  EXPECT_EQ(alpha->ReadPixel(1, 0), 0x7FFFFFFFu);
  auto back = alpha->Convert(PF_RGBA8888);
  EXPECT_EQ(back->ReadPixel(0, 0), 0x7FFFFFFFu);
}

TEST(Pixmap, WindowSharesPixelsAndIsClipped) {
  auto p = TPixmap::Create(10, 10, PF_RGBA8888, 0xFF000000u);
  // The window is cut at the buffer's edges: 10 - 8 leaves 2 columns and 10 - 7 leaves 3 rows of
  // the 5 by 5 asked for. Its pixel (1, 2) is therefore (9, 9) in p.
  auto w = p->Window(8, 7, 5, 5);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Width(), 2);
  EXPECT_EQ(w->Height(), 3);
  EXPECT_EQ(w->Pitch(), p->Pitch());
  w->WritePixel(1, 2, 0xFFABCDEFu);
  EXPECT_EQ(p->ReadPixel(9, 9), 0xFFABCDEFu);
  EXPECT_FALSE(p->Window(10, 0, 3, 3));
  // A window of a window still looks into the first buffer, which it keeps alive.
  auto inner = w->Window(1, 2, 1, 1);
  p = nullptr;
  w = nullptr;
  EXPECT_EQ(inner->ReadPixel(0, 0), 0xFFABCDEFu);
}

TEST(Pixmap, PasteClipsAndConverts) {
  auto dst = TPixmap::Create(4, 4, PF_RGBA8888, 0xFF000000u);
  auto src = TPixmap::Create(3, 3, PF_A8, 0x40000000u);
  // The 3 by 3 source would cover x 2 to 4 and y -1 to 1. Clipping leaves x 2 to 3 and y 0 to 1,
  // so (3, 2) and (1, 0) keep the old black.
  dst->Paste(*src, 2, -1);
  EXPECT_EQ(dst->ReadPixel(2, 0), 0x40FFFFFFu);
  EXPECT_EQ(dst->ReadPixel(3, 1), 0x40FFFFFFu);
  EXPECT_EQ(dst->ReadPixel(3, 2), 0xFF000000u);
  EXPECT_EQ(dst->ReadPixel(1, 0), 0xFF000000u);
  dst->Paste(*src, -5, 0);  // entirely outside
  EXPECT_EQ(dst->ReadPixel(0, 0), 0xFF000000u);
}

TEST(Pixmap, MaskColorClearsOnlyThatColour) {
  auto p = TPixmap::Create(2, 1, PF_RGBA8888, 0xFFFF00FFu);
  p->WritePixel(1, 0, 0xFFFF00FEu);
  // The colour is given without alpha. A matching pixel keeps its RGB and gets alpha 0; a
  // difference of one in blue is no match.
  p->MaskColor(0xFF00FF);
  EXPECT_EQ(p->ReadPixel(0, 0), 0x00FF00FFu);
  EXPECT_EQ(p->ReadPixel(1, 0), 0xFFFF00FEu);
}

TEST(Pixmap, CutTakesCellsRowByRow) {
  // 5 by 4 pixels with 2 by 2 cells: two cells a row (the fifth column is no cell).
  auto p = TPixmap::Create(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) p->WritePixel(x, y, 0xFF000000u | (y << 8) | x);
  auto cells = CutPixmap(*p, 2, 2, 1, 3);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0]->ReadPixel(0, 0), 0xFF000002u);  // cell 1: x 2, y 0
  EXPECT_EQ(cells[1]->ReadPixel(1, 1), 0xFF000301u);  // cell 2: x 0, y 2
  EXPECT_EQ(cells[2]->ReadPixel(0, 0), 0xFF000202u);
  EXPECT_EQ(cells[0]->Pitch(), 8);  // a packed copy
  EXPECT_TRUE(CutPixmap(*p, 2, 2, 2, 3).empty());  // only four cells
  EXPECT_TRUE(CutPixmap(*p, 0, 2, 0, 1).empty());
  EXPECT_TRUE(CutPixmap(*p, 6, 2, 0, 1).empty());
}

}  // namespace
}  // namespace mx
