/*
 * Checks the loader of picture fonts, whose files hold a header with glyph widths and then a
 * picture with one cell for each of 256 characters. The fixture writes such files into a temporary
 * folder and loads them back. In the solid test fonts each cell is filled with its own glyph
 * number, so one pixel tells which cell it came from. Input that is not a whole font must yield
 * null and leave the stream where it was, since the chain then offers it to the next loader.
 */
#include "platform/fonts/pic_font.h"

#include <gtest/gtest.h>

#include "platform/fonts/image_font.h"
#include "platform/graphics/png.h"
#include "support/pic_font_builder.h"
#include "support/test_support.h"

namespace mx {
namespace {

using test::PicFontBytes;
using test::SolidPicFont;

class PicFontTest : public testing::Test {
protected:
  // Asks the picture font loader directly, past the chain. The size of 10 does not scale anything:
  // a font with cells 7 high still reports a height of 7. The style is handed through to the font.
  Ref<TFont> Load(const test::TPicFontFile& file, int style = 1) {
    test::WriteFileBytes(Dir / "f.fnt", PicFontBytes(file));
    return TPicFontLoader().LoadFont(Dir / "f.fnt", 10, style);
  }
  test::TTempDir Dir;
};

TEST_F(PicFontTest, GlyphsAreWindowsOntoTheirCells) {
  // 160 pixels of 10-pixel cells: 16 glyphs to a row, 16 rows of 7.
  test::TPicFontFile file = SolidPicFont(10, 7);
  // Narrower than the cell of 10, so the glyph shows just the left 6 columns of it.
  file.Widths['A'] = 6;
  file.Widths[17] = 3;
  file.Widths[' '] = 0;
  Ref<TFont> font = Load(file, 5);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Height(), 7);
  EXPECT_EQ(font->Style(), 5);
  EXPECT_EQ(font->CountGlyphs(), 256);
  EXPECT_EQ(font->CharToGlyph(321), 65);
  Ref<TGlyph> a = font->LoadGlyph(font->CharToGlyph(321));
  int x, y, w, h;
  a->GetRect(x, y, w, h);
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 0, 6, 7}));
  EXPECT_EQ(a->Advance(), 6.0f);
  EXPECT_EQ(a->Pixels()->Width(), 6);
  // The last pixel of the 6 by 7 window; 0x41 is 65, the number of the A.
  EXPECT_EQ(a->Pixels()->ReadPixel(5, 6), 0xFF000041u);
  // Glyph 17 is the second cell of the second row.
  Ref<TPixmap> g17 = font->LoadGlyph(17)->Pixels();
  EXPECT_EQ(g17->Width(), 3);
  // 17 = 16 + 1, so the cell starts at 10, 7 in the picture. 0x11 is 17 again.
  EXPECT_EQ(g17->ReadPixel(0, 0), 0xFF000011u);
  EXPECT_EQ(g17->ReadPixel(2, 6), 0xFF000011u);
  // A glyph of width 0 draws nothing and does not advance.
  Ref<TGlyph> blank = font->LoadGlyph(' ');
  EXPECT_FALSE(blank->Pixels());
  EXPECT_EQ(blank->Advance(), 0.0f);
  EXPECT_FALSE(font->LoadGlyph(256));
  EXPECT_FALSE(font->LoadGlyph(-1));
  Ref<TImageFont> drawable = TImageFont::Create(font);
  // 6 + 6 + 0: the blank of width 0 adds nothing.
  EXPECT_EQ(drawable->TextWidth("AA "), 12);
  EXPECT_EQ(drawable->Place(' ').Frame, -1);
}

TEST_F(PicFontTest, WhatIsNotAWholePictureFontIsLeftToTheNextLoader) {
  struct TCase {
    const char* What;
    std::string Bytes;
  };
  // Cells of 4 by 3 make a picture of 64 by 48, 16 cells each way. The broken variants below each
  // change one thing in this font.
  const test::TPicFontFile good = SolidPicFont(4, 3);
  const std::string bytes = PicFontBytes(good);
  test::TPicFontFile nonZero = good;
  nonZero.Zero = 1;
  test::TPicFontFile noCell = good;
  noCell.Cell = 0;
  test::TPicFontFile wideCell = good;
  wideCell.Cell = 65;  // the picture is 64 wide: no cell in a row
  test::TPicFontFile shortPicture = good;
  shortPicture.Picture = TPixmap::Create(64, 45);  // 15 rows of cells, 16 needed
  std::string badMagic = bytes;
  // Byte 9 lies inside the 32 bytes of magic.
  badMagic[9] = 'b';
  const TCase cases[] = {
      {"empty", ""},
      {"magic only", bytes.substr(0, 32)},
      {"bad magic", badMagic},
      {"byte 32 not zero", PicFontBytes(nonZero)},
      {"header cut short", bytes.substr(0, PIC_FONT_HEADER_SIZE - 1)},
      {"no picture", bytes.substr(0, PIC_FONT_HEADER_SIZE)},
      {"picture cut short", bytes.substr(0, bytes.size() - 20)},
      {"cell width 0", PicFontBytes(noCell)},
      {"cell wider than the picture", PicFontBytes(wideCell)},
      {"picture without all cells", PicFontBytes(shortPicture)},
      {"TrueType", test::ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Four bytes of junk go first, so the position to restore is 4. A loader that simply went back
    // to the start would be caught.
    test::WriteFileBytes(Dir / "f.fnt", "junk" + c.Bytes);
    auto stream = TFileStream::Open(Dir / "f.fnt", TFileStream::READ);
    stream->Seek(4);
    EXPECT_FALSE(TPicFontLoader().LoadFont(stream, 10, 1));
    EXPECT_EQ(stream->Pos(), 4);  // put back for the next loader
  }
  // The unbroken font behind the same junk does load, so the refusals above come from the damage
  // and not from the offset.
  test::WriteFileBytes(Dir / "f.fnt", "junk" + bytes);
  auto stream = TFileStream::Open(Dir / "f.fnt", TFileStream::READ);
  stream->Seek(4);
  EXPECT_TRUE(TPicFontLoader().LoadFont(stream, 10, 1));
  EXPECT_FALSE(TPicFontLoader().LoadFont(Dir / "missing.fnt", 10, 1));
}

TEST_F(PicFontTest, TheChainAsksPictureFontsFirstAndTrueTypeAfter) {
  InitPicFontUnit();
  // A second call must not upset the chain.
  InitPicFontUnit();
  test::WriteFileBytes(Dir / "pic.fnt", PicFontBytes(SolidPicFont(4, 3)));
  // Both files end in .fnt, so the content has to decide which loader answers.
  test::WriteFileBytes(Dir / "tt.fnt", test::ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  Ref<TFont> pic = LoadFont(Dir / "pic.fnt", 10, 1);
  // The cast gives null for a font of another type, which shows who loaded it.
  EXPECT_TRUE(RefCast<TPicFont>(pic));
  Ref<TFont> tt = LoadFont(Dir / "tt.fnt", 10, 1);
  ASSERT_TRUE(tt);
  EXPECT_FALSE(RefCast<TPicFont>(tt));
}

}  // namespace
}  // namespace mx
