#pragma once
// TrueType and other outline fonts through FreeType, from files only: a stream source is
// left to other loaders. Characters are Latin-1, which are the first 256 code points.
#include "platform/fonts/font.h"

namespace mx {

class TFreeTypeFontLoader : public TFontLoader {
public:
  // The size is the pixel height asked of the font; BOLDFONT and ITALICFONT are made by
  // FreeType, and without SMOOTHFONT glyphs are black and white.
  Ref<TFont> LoadFont(const TStreamSource& source, float size, int style) override;
};

}  // namespace mx
