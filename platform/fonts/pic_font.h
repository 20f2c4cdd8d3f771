#pragma once
// Picture fonts, the engine's own font files: a header of bytes (magic, glyph height, cell
// width, 256 glyph widths) followed by a picture of the 256 glyph cells, row by row.
#include <array>
#include <string_view>

#include "platform/fonts/font.h"

namespace mx {

// The 32 bytes every picture-font file starts with.
inline constexpr std::string_view PIC_FONT_MAGIC{"MARNOVEX BINARY\0PIC FONT FORMAT\0", 32};
// Magic, the zero byte, height, cell width and the widths: where the picture starts.
inline constexpr int PIC_FONT_HEADER_SIZE = 32 + 3 + 256;

class TPicGlyph : public TGlyph {
  MX_TYPE(TPicGlyph, TGlyph)

public:
  Ref<TPixmap> _pixmap;  // a window onto the font picture; none for a glyph of width 0
  float _advance = 0;
  int32_t _x = 0, _y = 0;
  int32_t _w = 0, _h = 0;

  Ref<TPixmap> Pixels() const override { return _pixmap; }
  float Advance() const override { return _advance; }
  void GetRect(int& x, int& y, int& width, int& height) const override;
};

class TPicFont : public TFont {
  MX_TYPE(TPicFont, TFont)

public:
  int32_t _height = 0;
  int32_t _style = 0;
  std::array<Ref<TPicGlyph>, 256> _glyphs;

  int Style() const override { return _style; }
  int Height() const override { return _height; }
  int CountGlyphs() const override { return 256; }
  // A character draws the glyph of its low byte.
  int CharToGlyph(int c) const override { return c & 255; }
  Ref<TGlyph> LoadGlyph(int index) override;
};

class TPicFontLoader : public TFontLoader {
  MX_TYPE(TPicFontLoader, TFontLoader)

public:
  // The size is ignored: a picture font is as large as its picture. None, with the stream
  // back where it was, for anything that is not a whole picture font.
  Ref<TFont> LoadFont(const TStreamSource& source, float size, int style) override;
};

// Puts one picture-font loader at the head of the font-loader chain; later calls do nothing.
void InitPicFontUnit();

}  // namespace mx
