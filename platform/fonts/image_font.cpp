/*
 * Turns a font into a table of 256 character places plus one image whose frames are the glyph
 * pictures. Create fills both, and the loading function and the built-in font go through it.
 * Measuring text then reads the table alone, without asking the font again.
 */
#include "platform/fonts/image_font.h"

#include <map>
#include <vector>

#include "platform/fonts/builtin_font.h"
#include "platform/type_id.h"

namespace mx {

const TTypeId& TImageFont::StaticType() {
  static const TTypeId& type = DefineType<TImageFont>().MX_METHOD(Height);
  return type;
}

Ref<TImageFont> TImageFont::Create(const Ref<TFont>& font) {
  if (!font) return nullptr;
  auto out = New<TImageFont>();
  out->_Font = font;
  out->_Height = font->Height();
  std::vector<Ref<TPixmap>> frames;
  std::map<int, TGlyphPlace> byGlyph;  // characters often share a glyph
  for (int c = 0; c < 256; ++c) {
    const int index = font->CharToGlyph(c);
    // Such a character keeps the default place: it draws nothing and takes no width.
    if (index < 0 || index >= font->CountGlyphs()) continue;
    auto known = byGlyph.find(index);
    if (known == byGlyph.end()) {
      TGlyphPlace place;
      if (Ref<TGlyph> glyph = font->LoadGlyph(index)) {
        int x = 0, y = 0, w = 0, h = 0;
        glyph->GetRect(x, y, w, h);
        place.X = static_cast<float>(x);
        place.Y = static_cast<float>(y);
        place.Advance = glyph->Advance();
        if (Ref<TPixmap> pixels = glyph->Pixels()) {
          // Taken before the push, so it names the picture about to be added; a glyph without
          // pixels keeps -1 but still has its advance.
          place.Frame = static_cast<int>(frames.size());
          frames.push_back(pixels);
        }
      }
      known = byGlyph.emplace(index, place).first;
    }
    out->_Places[c] = known->second;
  }
  if (frames.empty()) frames.push_back(nullptr);
  out->_Glyphs = TImage::FromFrames(std::move(frames), (font->Style() & SMOOTHFONT) ? FILTEREDIMAGE : 0);
  return out;
}

int TImageFont::TextWidth(std::string_view text) const {
  float width = 0;
  for (char c : text) width += _Places[static_cast<unsigned char>(c)].Advance;
  // Cut once at the end: two advances of 3.5 give 7, not 6.
  return static_cast<int>(width);
}

Ref<TImageFont> LoadImageFont(const TStreamSource& source, float size, int style) {
  return TImageFont::Create(LoadFont(source, size, style));
}

Ref<TImageFont> BuiltinImageFont() {
  static const Ref<TImageFont> font = TImageFont::Create(BuiltinFont());
  return font;
}

}  // namespace mx
