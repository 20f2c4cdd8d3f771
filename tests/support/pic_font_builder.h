#pragma once
// Picture-font files for tests, written byte by byte around a PNG of the glyph cells.
#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics/pixmap.h"

namespace mx::test {

struct TPicFontFile {
  uint8_t Zero = 0;  // the byte after the magic
  uint8_t Height = 0;
  uint8_t Cell = 0;
  std::array<uint8_t, 256> Widths{};
  Ref<TPixmap> Picture;
};

std::string PicFontBytes(const TPicFontFile& file);

// A font of cells of cell by height, 16 to a row, every glyph as wide as its cell; glyph i
// is filled with the colour 0xFF000000 + i in the rows it covers, so a drawn pixel tells
// which glyph it came from.
TPicFontFile SolidPicFont(int cell, int height);

}  // namespace mx::test
