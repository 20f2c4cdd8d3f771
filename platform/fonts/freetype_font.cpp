/*
 * Opens scalable font files with FreeType and renders their characters into 8-bit alpha pixmaps.
 * The loader opens a face, sets its pixel size and passes it to a font object, which then owns it.
 * LoadGlyph loads, styles and renders through the face's one glyph slot, which the next call
 * overwrites, so the pixels are copied out before it returns.
 */
#include "platform/fonts/freetype_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cmath>

#include "platform/text.h"

namespace mx {

namespace {

// One FreeType library for the program; every face keeps it alive.
class TFreeTypeLibrary : public TObject {
public:
  static Ref<TFreeTypeLibrary> Get() {
    // Runs once; if FreeType fails to start, the null result is kept and later calls do not try
    // again.
    static Ref<TFreeTypeLibrary> library = [] {
      auto l = New<TFreeTypeLibrary>();
      return FT_Init_FreeType(&l->Handle) == 0 ? l : nullptr;
    }();
    return library;
  }
  ~TFreeTypeLibrary() override {
    if (Handle) FT_Done_FreeType(Handle);
  }
  FT_Library Handle = nullptr;
};

class TFreeTypeFont : public TFont {
public:
  TFreeTypeFont(Ref<TFreeTypeLibrary> library, FT_Face face, int style)
      : _Library(std::move(library)), _Face(face), _Style(style) {
    _Ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    // Metrics are in 1/64 pixel and the descender is negative below the baseline: 768 and -192
    // give 960 >> 6, a height of 15.
    _Height = static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
  }
  // This body runs before _Library is released, so the face is closed while its library still
  // exists.
  ~TFreeTypeFont() override { FT_Done_Face(_Face); }

  int Style() const override { return _Style; }
  int Height() const override { return _Height; }
  int CountGlyphs() const override { return 256; }
  // Glyph indices are the Latin-1 character codes themselves.
  int CharToGlyph(int c) const override { return c >= 0 && c < 256 ? c : -1; }

  Ref<TGlyph> LoadGlyph(int index) override {
    if (index < 0 || index >= 256) return nullptr;
    const bool smooth = (_Style & SMOOTHFONT) != 0;
    // A character that fails to load becomes a blank glyph of no width; null is kept for an index
    // out of range.
    if (FT_Load_Char(_Face, static_cast<FT_ULong>(index), smooth ? FT_LOAD_DEFAULT : FT_LOAD_TARGET_MONO) != 0)
      return New<TBitmapGlyph>(nullptr, 0.0f, 0, 0);
    FT_GlyphSlot slot = _Face->glyph;
    // Both styles reshape the loaded outline, so they must come before rendering. Emboldening also
    // widens the advance, which is therefore read afterwards.
    if (_Style & BOLDFONT) FT_GlyphSlot_Embolden(slot);
    if (_Style & ITALICFONT) FT_GlyphSlot_Oblique(slot);
    if (FT_Render_Glyph(slot, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
      return New<TBitmapGlyph>(nullptr, 0.0f, 0, 0);
    const float advance = slot->advance.x / 64.0f;
    const FT_Bitmap& bitmap = slot->bitmap;
    auto pixels = TPixmap::Create(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), PF_A8);
    // Without a picture the advance still counts, so the pen moves on.
    if (!pixels) return New<TBitmapGlyph>(nullptr, advance, 0, 0);
    for (int y = 0; y < pixels->Height(); ++y) {
      // Rows are pitch bytes apart, which can differ from the width because of padding.
      const uint8_t* row = bitmap.buffer + static_cast<int64_t>(y) * bitmap.pitch;
      uint8_t* out = pixels->PixelPtr(0, y);
      for (int x = 0; x < pixels->Width(); ++x)
        out[x] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
    }
    // bitmap_top counts up from the baseline, while the glyph's y counts down from the line's top:
    // ascender 12 and top 9 give y = 3.
    return New<TBitmapGlyph>(pixels, advance, slot->bitmap_left, _Ascender - slot->bitmap_top);
  }

private:
  Ref<TFreeTypeLibrary> _Library;
  FT_Face _Face;
  int _Style, _Ascender = 0, _Height = 0;
};

}  // namespace

Ref<TFont> TFreeTypeFontLoader::LoadFont(const TStreamSource& source, float size, int style) {
  const int pixels = static_cast<int>(std::lround(size));
  // Only paths are handled; a stream gets null, so the next loader can try it. Sizes that round to
  // 0 are refused.
  if (source.Stream || source.Path.empty() || pixels < 1) return nullptr;
  auto library = TFreeTypeLibrary::Get();
  if (!library) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(library->Handle, Latin1ToUtf8(source.Path).c_str(), 0, &face) != 0) return nullptr;
  // Faces with only fixed bitmaps are refused. A width of 0 means the same as the height.
  if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  return New<TFreeTypeFont>(library, face, style);
}

}  // namespace mx
