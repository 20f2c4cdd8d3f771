#pragma once
// The 8-bit arithmetic of drawing, shared by the software back-end and the tests, so that it
// matches what the GL pipeline of the test machines computes to the bit.
#include <cstdint>

namespace mx {

// Blend modes of the drawing layer.
constexpr int MASKBLEND = 1;   // pixels with alpha below one half are skipped, the rest drawn solid
constexpr int SOLIDBLEND = 2;  // colour replaces what is there
constexpr int ALPHABLEND = 3;  // mixed by alpha
constexpr int LIGHTBLEND = 4;  // added, weighted by alpha
constexpr int SHADEBLEND = 5;  // multiplied

// Texel times colour, exactly rounded: what a shader's float product gives once stored.
inline uint32_t ModulateByte(uint32_t x, uint32_t y) { return (x * y * 2 + 255) / 510; }

// A product in the blending stage. GL rasterisers round it with this shift-and-add form,
// which differs from exact rounding for a few products just above one half.
inline uint32_t BlendByte(uint32_t x, uint32_t y) {
  const uint32_t t = x * y;
  return (t + 128 + (t >> 8)) >> 8;
}

// One channel of the blend modes that mix (source s with alpha a over destination d).
inline uint32_t AlphaMix(uint32_t s, uint32_t d, uint32_t a) { return BlendByte(s, a) + BlendByte(d, 255 - a); }
inline uint32_t LightMix(uint32_t s, uint32_t d, uint32_t a) {
  const uint32_t v = BlendByte(s, a) + d;
  return v > 255 ? 255 : v;
}
inline uint32_t ShadeMix(uint32_t s, uint32_t d) { return BlendByte(d, s); }

// The alpha test of MASKBLEND on a modulated alpha byte.
inline bool MaskPasses(uint32_t a) { return a >= 128; }

}  // namespace mx
