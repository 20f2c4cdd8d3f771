/*
 * Reads a font file by checking its header and then cutting the one picture after it into 256
 * glyph windows. InitPicFontUnit puts the loader into the chain, and LoadFont either returns a
 * complete font or leaves through Reject.
 */
#include "platform/fonts/pic_font.h"

#include "platform/graphics/image.h"
#include "platform/type_id.h"

namespace mx {

const TTypeId& TPicGlyph::StaticType() {
  static const TTypeId& type = DefineType<TPicGlyph>()
                                   .MX_FIELD(_pixmap)
                                   .MX_FIELD(_advance)
                                   .MX_FIELD(_x)
                                   .MX_FIELD(_y)
                                   .MX_FIELD(_w)
                                   .MX_FIELD(_h);
  return type;
}

const TTypeId& TPicFont::StaticType() {
  static const TTypeId& type = DefineType<TPicFont>()
                                   .MX_FIELD(_height)
                                   .MX_FIELD(_style)
                                   .Field("_glyphs", &TPicFont::_glyphs, "TPicGlyph[]");
  return type;
}

const TTypeId& TPicFontLoader::StaticType() {
  static const TTypeId& type = DefineType<TPicFontLoader>();
  return type;
}

void TPicGlyph::GetRect(int& x, int& y, int& width, int& height) const {
  x = _x;
  y = _y;
  width = _w;
  height = _h;
}

Ref<TGlyph> TPicFont::LoadGlyph(int index) {
  if (index < 0 || index > 255) return nullptr;
  return _glyphs[index];
}

namespace {

// Puts the stream back for the next loader of the chain.
Ref<TFont> Reject(TStream& stream, int64_t start) {
  stream.Seek(start);
  stream.Close();
  return nullptr;
}

}  // namespace

Ref<TFont> TPicFontLoader::LoadFont(const TStreamSource& source, float, int style) {
  Ref<TStream> stream = ReadStream(source);
  if (!stream) return nullptr;
  const int64_t start = stream->Pos();
  // Tested before any read, since the magic, the zero byte, the two sizes and the widths need all
  // 291 bytes.
  if (stream->BytesLeft() < PIC_FONT_HEADER_SIZE) return Reject(*stream, start);
  if (stream->ReadString(PIC_FONT_MAGIC.size()) != PIC_FONT_MAGIC || stream->ReadByte() != 0)
    return Reject(*stream, start);
  auto font = New<TPicFont>();
  font->_height = stream->ReadByte();
  font->_style = style;
  const int cell = stream->ReadByte();
  std::array<uint8_t, 256> widths{};
  stream->Read(widths.data(), widths.size());
  // A cell width of 0 or a picture narrower than one cell places no glyph, and a picture
  // too short for all 256 cells would leave glyphs without pixels: neither is a font.
  Ref<TPixmap> picture = cell > 0 ? LoadPixmap(stream) : nullptr;
  // A missing picture and a picture narrower than a cell both end as 0, which the next test must
  // catch before it divides.
  const int perRow = picture ? picture->Width() / cell : 0;
  // 255 / perRow + 1 is the number of rows: 16 cells a row need 16 rows, 10 a row need 26, the
  // last only partly filled.
  if (perRow == 0 || (255 / perRow + 1) * font->_height > picture->Height()) return Reject(*stream, start);
  for (int i = 0; i < 256; ++i) {
    auto glyph = New<TPicGlyph>();
    glyph->_w = widths[i];
    glyph->_h = font->_height;
    glyph->_advance = widths[i];
    // With 16 cells a row, cell width 12 and height 14, glyph 65 is in column 1 of row 4 and
    // starts at (12, 56).
    glyph->_pixmap = picture->Window(cell * (i % perRow), font->_height * (i / perRow), widths[i], font->_height);
    font->_glyphs[i] = glyph;
  }
  stream->Close();
  return font;
}

void InitPicFontUnit() {
  // A local static is initialised once, even when threads arrive together, which keeps a second
  // loader out of the chain.
  static const bool installed = [] {
    AddFontLoader(New<TPicFontLoader>());
    return true;
  }();
  (void)installed;
}

}  // namespace mx
