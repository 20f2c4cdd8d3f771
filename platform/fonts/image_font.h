#pragma once
// A font made drawable: its glyphs for the 256 Latin-1 characters as frames of one image.
#include <array>
#include <string_view>

#include "platform/fonts/font.h"
#include "platform/graphics/image.h"

namespace mx {

class TImageFont : public TObject {
  MX_TYPE(TImageFont, TObject)

public:
  // Glyph pictures are scaled smoothly only for SMOOTHFONT fonts.
  static Ref<TImageFont> Create(const Ref<TFont>& font);

  struct TGlyphPlace {
    int Frame = -1;  // -1: nothing to draw
    float X = 0, Y = 0, Advance = 0;
  };

  const Ref<TFont>& Font() const { return _Font; }
  int Height() const { return _Height; }
  // The sum of the advances, cut to whole pixels.
  int TextWidth(std::string_view text) const;
  const TGlyphPlace& Place(unsigned char c) const { return _Places[c]; }
  // None only in a font made empty.
  const TImage* Glyphs() const { return _Glyphs.Get(); }

private:
  Ref<TFont> _Font;
  Ref<TImage> _Glyphs;
  std::array<TGlyphPlace, 256> _Places{};
  int _Height = 0;
};

// Loads through the font-loader chain.
Ref<TImageFont> LoadImageFont(const TStreamSource& source, float size, int style = SMOOTHFONT);
Ref<TImageFont> BuiltinImageFont();

}  // namespace mx
