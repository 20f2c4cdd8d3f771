/*
 * Builds picture-font files in memory: the magic, three header bytes, 256 widths, then the PNG of
 * the glyph cells.
 */
#include "support/pic_font_builder.h"

#include "platform/fonts/pic_font.h"
#include "platform/graphics/png.h"
#include "support/test_support.h"

namespace mx::test {

std::string PicFontBytes(const TPicFontFile& file) {
  std::string bytes(PIC_FONT_MAGIC);
  bytes += static_cast<char>(file.Zero);
  bytes += static_cast<char>(file.Height);
  bytes += static_cast<char>(file.Cell);
  for (uint8_t w : file.Widths) bytes += static_cast<char>(w);
  // Without a picture the result ends after the widths, giving a font file with no image.
  if (!file.Picture) return bytes;
  TTempDir dir;
  if (SavePixmapPNG(*file.Picture, dir / "cells.png", 6)) bytes += ReadFileBytes(dir / "cells.png");
  return bytes;
}

TPicFontFile SolidPicFont(int cell, int height) {
  TPicFontFile file;
  file.Height = static_cast<uint8_t>(height);
  file.Cell = static_cast<uint8_t>(cell);
  file.Widths.fill(static_cast<uint8_t>(cell));
  file.Picture = TPixmap::Create(16 * cell, 16 * height);
  // Glyph 65 lands in column 1 of row 4, since 65 is 4 * 16 + 1.
  for (int i = 0; i < 256; ++i)
    if (auto glyph = file.Picture->Window(cell * (i % 16), height * (i / 16), cell, height))
      glyph->ClearPixels(0xFF000000u + static_cast<uint32_t>(i));
  return file;
}

}  // namespace mx::test
