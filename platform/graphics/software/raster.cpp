/*
 * Draws rectangles and textured quads in software into a frame of 32-bit 0xAARRGGBB pixels.
 * FillRect and DrawTexturedQuad clip to the paint's clip and the frame, then choose a loop
 * compiled for the blend mode. Unfiltered upright quads go through precomputed column and row
 * tables, while the rest are scanned line by line with each pixel mapped back to the texture. Both
 * paths end in PutTexel, and written pixels are opaque. Textured drawing shares static scratch
 * tables, so it must stay on one thread at a time.
 */
#include "platform/graphics/software/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/graphics/blend_math.h"

namespace mx {

namespace {

constexpr uint32_t OPAQUE = 0xFF000000u;

uint32_t Pack(uint32_t r, uint32_t g, uint32_t b) { return OPAQUE | (r << 16) | (g << 8) | b; }

// Colour and alpha modulation of texels, one table per channel; kept for the last paint
// because sprites drawn in a row mostly share it.
struct TModTables {
  std::array<uint8_t, 256> R, G, B, A;
  // Equals the key of an all-255 paint, so for that paint the tables may never be filled. Identity
  // must keep sending it to the MOD = false loops, which do not read them.
  uint32_t Key = 0xFFFFFFFFu;
};

// The result refers to one shared table set, which the next call with another paint overwrites.
const TModTables& ModTables(const TPaint& paint) {
  static TModTables tables;
  const uint32_t key = (uint32_t{paint.A} << 24) | (uint32_t{paint.R} << 16) | (uint32_t{paint.G} << 8) | paint.B;
  if (tables.Key != key) {
    for (uint32_t i = 0; i < 256; ++i) {
      tables.R[i] = static_cast<uint8_t>(ModulateByte(i, paint.R));
      tables.G[i] = static_cast<uint8_t>(ModulateByte(i, paint.G));
      tables.B[i] = static_cast<uint8_t>(ModulateByte(i, paint.B));
      tables.A[i] = static_cast<uint8_t>(ModulateByte(i, paint.A));
    }
    tables.Key = key;
  }
  return tables;
}

// BlendByte on the red and blue fields of 0x00RR00BB at once; the fields never carry into
// each other.
inline uint32_t BlendPair(uint32_t pair, uint32_t a) {
  // Divides by 255 with rounding: a field of 200 at a = 128 gives 25600, plus 128 plus 100 is
  // 25828, and the shift leaves 100. A field peaks at 65025 + 128 + 254 = 65407, just within its
  // 16 bits.
  const uint32_t t = pair * a;
  return ((t + 0x00800080u + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 255; }

// s is the source colour 0x00RRGGBB, a its alpha.
template <int BLEND>
inline void Put(uint32_t& d, uint32_t s, uint32_t a) {
  if constexpr (BLEND == SOLIDBLEND) {
    d = OPAQUE | s;
  } else if constexpr (BLEND == MASKBLEND) {
    if (MaskPasses(a)) d = OPAQUE | s;
  } else if constexpr (BLEND == ALPHABLEND) {
    if (a == 0) return;
    if (a == 255) {
      d = OPAQUE | s;
      return;
    }
    // The two weights add up to 255, so neither field of the sum can exceed 255 and carry into its
    // neighbour.
    const uint32_t rb = BlendPair(s & 0xFF00FFu, a) + BlendPair(d & 0xFF00FFu, 255 - a);
    d = OPAQUE | rb | (AlphaMix(Channel(s, 8), Channel(d, 8), a) << 8);
  } else if constexpr (BLEND == LIGHTBLEND) {
    if (a == 0) return;
    d = Pack(LightMix(Channel(s, 16), Channel(d, 16), a), LightMix(Channel(s, 8), Channel(d, 8), a),
             LightMix(Channel(s, 0), Channel(d, 0), a));
  } else {
    // Shading ignores the alpha; only the source colour counts.
    d = Pack(ShadeMix(Channel(s, 16), Channel(d, 16)), ShadeMix(Channel(s, 8), Channel(d, 8)),
             ShadeMix(Channel(s, 0), Channel(d, 0)));
  }
}

// MOD says whether the paint changes the texels. Without it the tables are not read, and solid and
// mask drawing skip splitting the texel into channels.
template <int BLEND, bool MOD>
inline void PutTexel(uint32_t& d, uint32_t s, const TModTables& t) {
  if constexpr (!MOD && BLEND == SOLIDBLEND) {
    d = s | OPAQUE;
  } else if constexpr (!MOD && BLEND == MASKBLEND) {
    // Compares alpha without extracting it: it is the top byte, so 0x80000000 and up means 128 or
    // more.
    if (s >= 0x80000000u) d = s | OPAQUE;
  } else if constexpr (MOD) {
    const uint32_t rgb = (uint32_t{t.R[Channel(s, 16)]} << 16) | (uint32_t{t.G[Channel(s, 8)]} << 8) | t.B[s & 255];
    Put<BLEND>(d, rgb, t.A[s >> 24]);
  } else {
    Put<BLEND>(d, s & 0xFFFFFFu, s >> 24);
  }
}

// Floor without a library call; values beyond any texture are held in the int range.
inline int FloorToInt(double v) {
  // Written as negated comparisons so that NaN, which fails every comparison, also ends up at the
  // limit rather than in an undefined conversion.
  if (!(v > -1e9)) v = -1e9;
  if (!(v < 1e9)) v = 1e9;
  const int i = static_cast<int>(v);
  // The conversion truncates toward zero, so negative fractions need one less: -0.25 becomes 0,
  // then -1, while 2.7 stays 2.
  return i - (v < i);
}

// Scratch tables of the axis-aligned blit, kept to spare two allocations per sprite.
std::vector<int>& Columns() {
  static std::vector<int> columns;
  return columns;
}

// Separate from Columns because BlitAxisAligned uses both tables at once.
std::vector<int>& Rows() {
  static std::vector<int> rows;
  return rows;
}

// The texel under each of count pixels from first on, for texels stretched from edge over
// span pixels.
void TexelTable(std::vector<int>& out, int first, int count, double edge, double span, int texels) {
  out.resize(count);
  const double step = span / texels;
  // A mirrored quad has a negative span, fails the first test and takes the general formula below.
  if (step >= 1 && step == std::floor(step) && std::fabs(edge) < 1e9 && edge == std::floor(edge)) {
    // Whole-pixel edges and a whole scale, the common case: each texel covers step pixels.
    const int k = static_cast<int>(step), offset = first - static_cast<int>(edge);
    // With edge 10, step 2 and first 13, offset is 3, so t = 1 with one pixel left, and the table
    // runs 1, 2, 2, 3, 3. The offset must not be negative, since / and % round toward zero.
    int t = offset / k, left = k - offset % k;
    for (int i = 0; i < count; ++i) {
      out[i] = std::min(t, texels - 1);
      if (--left == 0) {
        ++t;
        left = k;
      }
    }
    return;
  }
  const double scale = texels / span;
  // Samples at pixel centres. Mirrored, with edge 20, span -8 and 4 texels, pixel 12 gives 3.75,
  // so texel 3, and pixel 19 gives 0.25, so texel 0. The clamp absorbs rounding at the ends.
  for (int i = 0; i < count; ++i) out[i] = std::clamp(FloorToInt((first + i + 0.5 - edge) * scale), 0, texels - 1);
}

using TRowBlit = void (*)(uint32_t* d, const uint32_t* src, const int* cols, int n, const TModTables& t);

template <int BLEND, bool MOD>
void RowBlit(uint32_t* d, const uint32_t* src, const int* cols, int n, const TModTables& t) {
  for (int i = 0; i < n; ++i) PutTexel<BLEND, MOD>(d[i], src[cols[i]], t);
}

// Chooses the blend once per quad, so the loop over pixels has no branch on it. Values not listed
// count as shading.
template <bool MOD>
TRowBlit PickRowBlit(int blend) {
  switch (blend) {
    case MASKBLEND: return RowBlit<MASKBLEND, MOD>;
    case SOLIDBLEND: return RowBlit<SOLIDBLEND, MOD>;
    case ALPHABLEND: return RowBlit<ALPHABLEND, MOD>;
    case LIGHTBLEND: return RowBlit<LIGHTBLEND, MOD>;
    default: return RowBlit<SHADEBLEND, MOD>;
  }
}

bool Identity(const TPaint& p) { return p.R == 255 && p.G == 255 && p.B == 255 && p.A == 255; }

// The loops write through raw pointers without checks of their own, so each drawing path must
// limit itself to this rectangle.
TRectI Bounds(const TFrameBuffer& frame, const TPaint& paint) {
  return paint.Clip.Intersect({0, 0, frame.Width, frame.Height});
}

void BlitAxisAligned(TFrameBuffer& frame, const TTexture& tex, const TPointF q[4], const TPaint& paint) {
  const double x0 = q[0].X, x1 = q[1].X, y0 = q[0].Y, y1 = q[3].Y;
  if (x0 == x1 || y0 == y1) return;
  const TRectI clip = Bounds(frame, paint);
  const int px0 = std::max(FirstPixel(std::min(x0, x1)), clip.X);
  // The end pixel is excluded and comes from the same function as the start, so two quads sharing
  // an edge neither overlap nor leave a gap.
  const int px1 = std::min(FirstPixel(std::max(x0, x1)), clip.X + clip.W);
  const int py0 = std::max(FirstPixel(std::min(y0, y1)), clip.Y);
  const int py1 = std::min(FirstPixel(std::max(y0, y1)), clip.Y + clip.H);
  if (px1 <= px0 || py1 <= py0) return;
  auto& cols = Columns();
  auto& rows = Rows();
  // The edges are passed unsorted: x1 - x0 is negative for a mirrored quad, which makes the table
  // run backwards.
  TexelTable(cols, px0, px1 - px0, x0, x1 - x0, tex.Width);
  TexelTable(rows, py0, py1 - py0, y0, y1 - y0, tex.Height);
  const bool mod = !Identity(paint);
  const TRowBlit blit = mod ? PickRowBlit<true>(paint.Blend) : PickRowBlit<false>(paint.Blend);
  const TModTables& tables = ModTables(paint);
  for (int py = py0; py < py1; ++py)
    blit(frame.Pixels + static_cast<int64_t>(py) * frame.Width + px0,
         tex.Pixels + static_cast<int64_t>(rows[py - py0]) * tex.Width, cols.data(), px1 - px0, tables);
}

// Clamped to the frame's edges, as a texture with a border of its own edge pixels is.
uint32_t Bilinear(const TTexture& tex, double sx, double sy) {
  const double fx = std::floor(sx), fy = std::floor(sy);
  // Weights are in 256ths: sx = 2.25 gives wx = 64, so column 2 counts 192 parts and column 3
  // counts 64.
  const uint32_t wx = static_cast<uint32_t>((sx - fx) * 256), wy = static_cast<uint32_t>((sy - fy) * 256);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const int x0 = std::clamp(ix, 0, tex.Width - 1), x1 = std::clamp(ix + 1, 0, tex.Width - 1);
  const uint32_t* row0 = tex.Pixels + static_cast<int64_t>(std::clamp(iy, 0, tex.Height - 1)) * tex.Width;
  const uint32_t* row1 = tex.Pixels + static_cast<int64_t>(std::clamp(iy + 1, 0, tex.Height - 1)) * tex.Width;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t top = ((row0[x0] >> shift) & 255) * (256 - wx) + ((row0[x1] >> shift) & 255) * wx;
    const uint32_t bottom = ((row1[x0] >> shift) & 255) * (256 - wx) + ((row1[x1] >> shift) & 255) * wx;
    // The four weights add up to 65536; adding half of that before the shift rounds to nearest.
    out |= ((top * (256 - wy) + bottom * wy + 32768) >> 16) << shift;
  }
  return out;
}

template <int BLEND, bool MOD>
void GeneralBlit(TFrameBuffer& frame, const TTexture& tex, const TPointF q[4], const TPaint& paint) {
  const double ex1 = q[1].X - q[0].X, ey1 = q[1].Y - q[0].Y;
  const double ex2 = q[3].X - q[0].X, ey2 = q[3].Y - q[0].Y;
  const double det = ex1 * ey2 - ey1 * ex2;
  // The two edges from corner 0 are parallel or have no length, so the mapping back to the texture
  // would divide by zero.
  if (std::fabs(det) < 1e-12) return;
  const TRectI clip = Bounds(frame, paint);
  double ymin = q[0].Y, ymax = q[0].Y;
  for (int i = 1; i < 4; ++i) {
    ymin = std::min<double>(ymin, q[i].Y);
    ymax = std::max<double>(ymax, q[i].Y);
  }
  const int py0 = std::max(FirstPixel(ymin), clip.Y), py1 = std::min(FirstPixel(ymax), clip.Y + clip.H);
  const TModTables& tables = ModTables(paint);
  for (int py = py0; py < py1; ++py) {
    const double cy = py + 0.5;
    double xl = INFINITY, xr = -INFINITY;
    for (int i = 0; i < 4; ++i) {
      const TPointF& a = q[i];
      const TPointF& b = q[(i + 1) % 4];
      // Taking the lower end of an edge and leaving out the upper counts a corner shared by two
      // edges once. Level edges are skipped, as they would divide by zero.
      if (a.Y == b.Y || cy < std::min(a.Y, b.Y) || cy >= std::max(a.Y, b.Y)) continue;
      const double x = a.X + (cy - a.Y) * (b.X - a.X) / (b.Y - a.Y);
      xl = std::min(xl, x);
      xr = std::max(xr, x);
    }
    // Also rejects a line that crossed no edge, where xl is still infinity and xr minus infinity.
    if (!(xl < xr)) continue;
    const int px0 = std::max(FirstPixel(xl), clip.X), px1 = std::min(FirstPixel(xr), clip.X + clip.W);
    uint32_t* d = frame.Pixels + static_cast<int64_t>(py) * frame.Width;
    for (int px = px0; px < px1; ++px) {
      const double dx = px + 0.5 - q[0].X, dy = cy - q[0].Y;
      // Solves pixel - q[0] = u * (q[1] - q[0]) + v * (q[3] - q[0]). Corner 2 shapes only the
      // outline, so the texture fits exactly when the quad is a parallelogram.
      const double u = (dx * ey2 - dy * ex2) / det, v = (dy * ex1 - dx * ey1) / det;
      uint32_t s;
      if (tex.Filtered) {
        // Moves from texel edges to texel centres: the middle of the first texel becomes 0, where
        // Bilinear gives it full weight.
        s = Bilinear(tex, u * tex.Width - 0.5, v * tex.Height - 0.5);
      } else {
        const int tx = std::clamp(FloorToInt(u * tex.Width), 0, tex.Width - 1);
        const int ty = std::clamp(FloorToInt(v * tex.Height), 0, tex.Height - 1);
        s = tex.Pixels[static_cast<int64_t>(ty) * tex.Width + tx];
      }
      PutTexel<BLEND, MOD>(d[px], s, tables);
    }
  }
}

template <bool MOD>
void PickGeneral(TFrameBuffer& frame, const TTexture& tex, const TPointF q[4], const TPaint& paint) {
  switch (paint.Blend) {
    case MASKBLEND: return GeneralBlit<MASKBLEND, MOD>(frame, tex, q, paint);
    case SOLIDBLEND: return GeneralBlit<SOLIDBLEND, MOD>(frame, tex, q, paint);
    case ALPHABLEND: return GeneralBlit<ALPHABLEND, MOD>(frame, tex, q, paint);
    case LIGHTBLEND: return GeneralBlit<LIGHTBLEND, MOD>(frame, tex, q, paint);
    default: return GeneralBlit<SHADEBLEND, MOD>(frame, tex, q, paint);
  }
}

// Does no clipping; r must already lie inside the frame.
template <int BLEND>
void FillRows(TFrameBuffer& frame, const TRectI& r, const TPaint& p) {
  for (int y = r.Y; y < r.Y + r.H; ++y) {
    uint32_t* d = frame.Pixels + static_cast<int64_t>(y) * frame.Width + r.X;
    for (int x = 0; x < r.W; ++x) Put<BLEND>(d[x], Pack(p.R, p.G, p.B) & 0xFFFFFFu, p.A);
  }
}

}  // namespace

void FillRect(TFrameBuffer& frame, const TRectI& rect, const TPaint& paint) {
  const TRectI r = rect.Intersect(Bounds(frame, paint));
  if (r.Empty()) return;
  switch (paint.Blend) {
    case MASKBLEND:
      // A mask fill that passes is the same as a solid one, hence the fall through.
      if (!MaskPasses(paint.A)) return;
      [[fallthrough]];
    case SOLIDBLEND:
      for (int y = r.Y; y < r.Y + r.H; ++y) {
        uint32_t* d = frame.Pixels + static_cast<int64_t>(y) * frame.Width + r.X;
        std::fill(d, d + r.W, Pack(paint.R, paint.G, paint.B));
      }
      return;
    case ALPHABLEND: return FillRows<ALPHABLEND>(frame, r, paint);
    case LIGHTBLEND: return FillRows<LIGHTBLEND>(frame, r, paint);
    default: return FillRows<SHADEBLEND>(frame, r, paint);
  }
}

void DrawTexturedQuad(TFrameBuffer& frame, const TTexture& texture, const TPointF quad[4], const TPaint& paint) {
  // An empty texture has no texel to clamp to, as the upper limit would be -1.
  if (texture.Width < 1 || texture.Height < 1) return;
  // Mirrored quads qualify, but a quarter turn does not: its first edge is vertical, so it takes
  // the general path.
  const bool axisAligned = quad[0].Y == quad[1].Y && quad[0].X == quad[3].X && quad[1].X == quad[2].X &&
                           quad[3].Y == quad[2].Y;
  if (axisAligned && !texture.Filtered) return BlitAxisAligned(frame, texture, quad, paint);
  if (Identity(paint)) return PickGeneral<false>(frame, texture, quad, paint);
  PickGeneral<true>(frame, texture, quad, paint);
}

}  // namespace mx
