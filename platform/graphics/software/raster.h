#pragma once
// The software rasteriser: pixels are 0xAARRGGBB words, the frame always opaque. Coverage
// and texel choice follow the GL rules (a pixel belongs to a shape when its centre lies
// inside, left and top edges included), and the blend arithmetic is that of blend_math.h.
#include <cstdint>

#include "platform/graphics/backend.h"

namespace mx {

struct TFrameBuffer {
  uint32_t* Pixels = nullptr;
  int Width = 0, Height = 0;
};

struct TTexture {
  const uint32_t* Pixels = nullptr;
  int Width = 0, Height = 0;
  bool Filtered = false;
};

void FillRect(TFrameBuffer& frame, const TRectI& rect, const TPaint& paint);
void DrawTexturedQuad(TFrameBuffer& frame, const TTexture& texture, const TPointF quad[4], const TPaint& paint);

}  // namespace mx
