#pragma once
// The font drawn into the program: Latin-1 glyphs of 5 by 11 pixels on a 6-pixel pitch.
#include "platform/fonts/font.h"

namespace mx {

constexpr int BUILTIN_FONT_HEIGHT = 11;
constexpr int BUILTIN_FONT_ADVANCE = 6;

Ref<TFont> BuiltinFont();

}  // namespace mx
