// Any bytes as a PNG picture: the reader must never crash, hang or allocate beyond what the
// data can hold, and a picture it accepts must survive being saved and read again.
#include <cstdint>

#include "core/memory_stream.h"
#include "platform/graphics/png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto in = mx::New<mx::TMemoryStream>(static_cast<int32_t>(size));
  in->Write(data, static_cast<int64_t>(size));
  in->Seek(0);
  mx::Ref<mx::TPixmap> picture = mx::LoadPixmapPNG(in);
  if (!picture) return 0;
  // Level 1 never grows rows by more than a small share.
  const int64_t room = int64_t{picture->Width()} * picture->Height() * 5 + picture->Height() * 8 + 65536;
  auto out = mx::New<mx::TMemoryStream>(static_cast<int32_t>(room));
  if (!mx::SavePixmapPNG(*picture, *out, 1)) __builtin_trap();
  out->Seek(0);
  mx::Ref<mx::TPixmap> again = mx::LoadPixmapPNG(out);
  if (!again || again->Width() != picture->Width() || again->Height() != picture->Height()) __builtin_trap();
  for (int y = 0; y < picture->Height(); ++y)
    for (int x = 0; x < picture->Width(); ++x)
      if (again->ReadPixel(x, y) != picture->ReadPixel(x, y)) __builtin_trap();
  return 0;
}
