/*
 * Checks fonts from single glyphs up to measured text: the built-in font, the image font made from
 * it, the chain of loaders and TrueType fonts. A character is turned into a glyph index, the index
 * into a glyph, and the glyph gives its pixels and its advance. The loaders added here are not
 * taken out again, so they answer only to a name of their own and leave other sources to the rest
 * of the chain.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/fonts/builtin_font.h"
#include "platform/fonts/font.h"
#include "platform/fonts/image_font.h"
#include "support/test_support.h"

namespace mx {
namespace {

const char* const TRUETYPE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The alpha is the top byte of a pixel, and anything above 0 counts as ink, however faint. The row
// must lie within the pixmap.
bool RowHasInk(const TPixmap& p, int y) {
  for (int x = 0; x < p.Width(); ++x)
    if (p.ReadPixel(x, y) >> 24) return true;
  return false;
}

TEST(BuiltinFont, CoversLatin1) {
  auto font = BuiltinFont();
  EXPECT_EQ(font->Height(), BUILTIN_FONT_HEIGHT);
  EXPECT_EQ(font->CountGlyphs(), 256);
  // Characters above 255 keep their low byte: 321 - 256 = 65.
  EXPECT_EQ(font->CharToGlyph(321), 65);
  for (int c = 0; c < 256; ++c) {
    auto glyph = font->LoadGlyph(c);
    ASSERT_TRUE(glyph) << c;
    // Control codes, 0 to 31 and 127 to 159, have a glyph without pixels or advance. The space and
    // the no-break space, 160, have no pixels either but do advance.
    const bool control = c < 32 || (c >= 127 && c < 160);
    const bool blank = c == ' ' || c == 160;
    EXPECT_EQ(glyph->Advance(), control ? 0.0f : BUILTIN_FONT_ADVANCE) << c;
    EXPECT_EQ(static_cast<bool>(glyph->Pixels()), !control && !blank) << c;
  }
  EXPECT_FALSE(font->LoadGlyph(256));
}

TEST(BuiltinFont, AccentsSitAboveTheirLetters) {
  auto font = BuiltinFont();
  struct TCase {
    int Accented, Base;
    // A row that the accent inks and the plain letter leaves clear: 0 above capitals, 2 above
    // small letters, 9 for the cedilla below the c.
    int AccentRow;
  };
  const TCase cases[] = {{196, 'A', 0}, {214, 'O', 0}, {252, 'u', 2}, {233, 'e', 2}, {231, 'c', 9}};
  for (const auto& c : cases) {
    auto accented = font->LoadGlyph(c.Accented)->Pixels();
    auto base = font->LoadGlyph(c.Base)->Pixels();
    EXPECT_TRUE(RowHasInk(*accented, c.AccentRow)) << c.Accented;
    EXPECT_FALSE(RowHasInk(*base, c.AccentRow)) << c.Accented;
    // Rows 4 to 8 hold the body of the letter, which must match the plain one pixel for pixel.
    for (int y = 4; y < 9; ++y)
      for (int x = 0; x < base->Width(); ++x)
        EXPECT_EQ(accented->ReadPixel(x, y), base->ReadPixel(x, y)) << c.Accented << " " << x << "," << y;
  }
  // An accented i has no dot beside its accent.
  EXPECT_EQ(font->LoadGlyph('i')->Pixels()->ReadPixel(2, 2) >> 24, 255u);
  EXPECT_EQ(font->LoadGlyph(237)->Pixels()->ReadPixel(2, 2) >> 24, 0u);
}

TEST(ImageFont, MeasuresTextByItsAdvances) {
  auto font = BuiltinImageFont();
  EXPECT_EQ(font->Height(), BUILTIN_FONT_HEIGHT);
  EXPECT_EQ(font->TextWidth("Hello"), 5 * BUILTIN_FONT_ADVANCE);
  // The tab is a control code and adds no width, so only the two letters count.
  EXPECT_EQ(font->TextWidth("a\tb"), 2 * BUILTIN_FONT_ADVANCE);
  // A frame of -1 marks a glyph with nothing to draw.
  EXPECT_EQ(font->Place(' ').Frame, -1);
  EXPECT_GE(font->Place('A').Frame, 0);
  EXPECT_EQ(font->Glyphs()->Flags(), 0);
}

// Reads only its own file name; records which loader answered.
class TNamedLoader : public TFontLoader {
public:
  TNamedLoader(std::string accepts, int style) : _Accepts(std::move(accepts)), _Style(style) {}
  Ref<TFont> LoadFont(const TStreamSource& source, float, int) override {
    // Null passes the source on to the next loader in the chain.
    if (source.Path != _Accepts) return nullptr;
    return New<TStyledFont>(BuiltinFont(), _Style);
  }

private:
  // Hands everything to the font it wraps except the style, which carries the number of the loader
  // that made it.
  class TStyledFont : public TFont {
  public:
    TStyledFont(Ref<TFont> base, int style) : _Base(std::move(base)), _Style(style) {}
    int Style() const override { return _Style; }
    int Height() const override { return _Base->Height(); }
    int CountGlyphs() const override { return _Base->CountGlyphs(); }
    int CharToGlyph(int c) const override { return _Base->CharToGlyph(c); }
    Ref<TGlyph> LoadGlyph(int index) override { return _Base->LoadGlyph(index); }

  private:
    Ref<TFont> _Base;
    int _Style;
  };
  std::string _Accepts;
  int _Style;
};

TEST(FontLoaders, TheLatestLoaderIsAskedFirstAndOthersFallThrough) {
  // Both loaders answer to the same name, so the style tells which was asked first: 102, the one
  // added last. The style 1 asked for below does not come back, since this loader ignores it.
  AddFontLoader(New<TNamedLoader>("chain-test", 101));
  AddFontLoader(New<TNamedLoader>("chain-test", 102));
  auto mine = LoadFont(std::string("chain-test"), 10, 1);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->Style(), 102);
  // Sources the added loaders do not read reach the TrueType loader at the end.
  auto truetype = LoadFont(TRUETYPE, 10, 0);
  ASSERT_TRUE(truetype);
  EXPECT_EQ(truetype->Style(), 0);
  EXPECT_FALSE(LoadFont(std::string("no such font"), 10, 0));
}

TEST(FreeTypeFont, RendersLatin1FromFilesOnly) {
  auto font = LoadFont(TRUETYPE, 12, 0);
  ASSERT_TRUE(font);
  EXPECT_GE(font->Height(), 12);
  EXPECT_LE(font->Height(), 16);
  EXPECT_EQ(font->CharToGlyph(0xE4), 0xE4);
  // Unlike the built-in font, which folds 321 to 65, this one has no glyph for characters above
  // 255 and says so with -1.
  EXPECT_EQ(font->CharToGlyph(300), -1);
  auto a = font->LoadGlyph('A');
  ASSERT_TRUE(a->Pixels());
  int x, y, w, h;
  // The rectangle is the glyph's place within the line, measured from the top. Its size also
  // bounds the loop over the pixels below.
  a->GetRect(x, y, w, h);
  EXPECT_GT(y, 0);  // below the top of the line
  EXPECT_LE(y + h, font->Height());
  EXPECT_GT(a->Advance(), 5.0f);
  // Without smoothing every pixel is on or off.
  std::set<uint32_t> alphas;
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) alphas.insert(a->Pixels()->ReadPixel(px, py) >> 24);
  EXPECT_EQ(alphas, (std::set<uint32_t>{0, 255}));
  auto smooth = LoadFont(TRUETYPE, 12, SMOOTHFONT)->LoadGlyph('A')->Pixels();
  // An alpha modulo 255 is 0 just for 0 and 255, so any other remainder means a partly covered
  // pixel, as smoothing leaves at edges.
  bool partial = false;
  for (int py = 0; py < smooth->Height(); ++py)
    for (int px = 0; px < smooth->Width(); ++px) partial |= ((smooth->ReadPixel(px, py) >> 24) % 255) != 0;
  EXPECT_TRUE(partial);
  EXPECT_GT(LoadFont(TRUETYPE, 12, BOLDFONT)->LoadGlyph('m')->Advance(), font->LoadGlyph('m')->Advance());
  EXPECT_FALSE(font->LoadGlyph(256));
}

TEST(FreeTypeFont, RefusesStreamsAndFilesThatAreNoFonts) {
  test::TTempDir dir;
  test::WriteFileBytes(dir / "not_a_font.ttf", "plain text");
  EXPECT_FALSE(LoadFont(dir / "not_a_font.ttf", 12, 0));
  // The file is a real font, but a size of 0 is refused.
  EXPECT_FALSE(LoadFont(TRUETYPE, 0, 0));
  // The stream holds a font that loads by its path, yet as a stream it is refused. Its position
  // must still be 0 afterwards, so that another loader could read it from the start.
  auto stream = TFileStream::Open(TRUETYPE, TFileStream::READ);
  ASSERT_TRUE(stream);
  EXPECT_FALSE(LoadFont(stream, 12, 0));
  EXPECT_EQ(stream->Pos(), 0);
}

}  // namespace
}  // namespace mx
