// Any bytes as a picture font: the reader must never crash, hang or read beyond the file,
// and a font it accepts has 256 glyphs whose pictures lie inside the font's picture.
#include <cstdint>

#include "core/memory_stream.h"
#include "platform/fonts/image_font.h"
#include "platform/fonts/pic_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto in = mx::New<mx::TMemoryStream>(static_cast<int32_t>(size));
  in->Write(data, static_cast<int64_t>(size));
  in->Seek(0);
  mx::Ref<mx::TFont> font = mx::New<mx::TPicFontLoader>()->LoadFont(in, 10, 1);
  if (!font) {
    if (in->Pos() != 0) __builtin_trap();  // the next loader must see the file from its start
    return 0;
  }
  if (size < static_cast<size_t>(mx::PIC_FONT_HEADER_SIZE) || font->CountGlyphs() != 256) __builtin_trap();
  for (int i = 0; i < 256; ++i) {
    mx::Ref<mx::TGlyph> glyph = font->LoadGlyph(font->CharToGlyph(i + 256));
    if (!glyph) __builtin_trap();
    int x, y, w, h;
    glyph->GetRect(x, y, w, h);
    if (w != data[35 + i] || h != font->Height() || glyph->Advance() != static_cast<float>(w)) __builtin_trap();
    if (auto pixels = glyph->Pixels(); pixels && (pixels->Width() > w || pixels->Height() > h)) __builtin_trap();
  }
  if (!mx::TImageFont::Create(font)) __builtin_trap();
  return 0;
}
