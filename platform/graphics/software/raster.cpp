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
  uint32_t Key = 0xFFFFFFFFu;
};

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

template <int BLEND>
inline void Put(uint32_t& d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if constexpr (BLEND == SOLIDBLEND) {
    d = Pack(r, g, b);
  } else if constexpr (BLEND == MASKBLEND) {
    if (MaskPasses(a)) d = Pack(r, g, b);
  } else if constexpr (BLEND == ALPHABLEND) {
    if (a == 0) return;
    if (a == 255) {
      d = Pack(r, g, b);
      return;
    }
    d = Pack(AlphaMix(r, (d >> 16) & 255, a), AlphaMix(g, (d >> 8) & 255, a), AlphaMix(b, d & 255, a));
  } else if constexpr (BLEND == LIGHTBLEND) {
    if (a == 0) return;
    d = Pack(LightMix(r, (d >> 16) & 255, a), LightMix(g, (d >> 8) & 255, a), LightMix(b, d & 255, a));
  } else {
    d = Pack(ShadeMix(r, (d >> 16) & 255), ShadeMix(g, (d >> 8) & 255), ShadeMix(b, d & 255));
  }
}

template <int BLEND, bool MOD>
inline void PutTexel(uint32_t& d, uint32_t s, const TModTables& t) {
  if constexpr (!MOD && BLEND == SOLIDBLEND) {
    d = s | OPAQUE;
  } else if constexpr (!MOD && BLEND == MASKBLEND) {
    if (s >= 0x80000000u) d = s | OPAQUE;
  } else {
    uint32_t r = (s >> 16) & 255, g = (s >> 8) & 255, b = s & 255, a = s >> 24;
    if constexpr (MOD) {
      r = t.R[r];
      g = t.G[g];
      b = t.B[b];
      a = t.A[a];
    }
    Put<BLEND>(d, r, g, b, a);
  }
}

// Scratch column table of the axis-aligned blit, kept to spare an allocation per sprite.
std::vector<int>& Columns() {
  static std::vector<int> columns;
  return columns;
}

using TRowBlit = void (*)(uint32_t* d, const uint32_t* src, const int* cols, int n, const TModTables& t);

template <int BLEND, bool MOD>
void RowBlit(uint32_t* d, const uint32_t* src, const int* cols, int n, const TModTables& t) {
  for (int i = 0; i < n; ++i) PutTexel<BLEND, MOD>(d[i], src[cols[i]], t);
}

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

// Pixels whose centres lie in [lo, hi): the first and one past the last.
inline int FirstPixel(double lo) { return static_cast<int>(std::ceil(lo - 0.5)); }

TRectI Bounds(const TFrameBuffer& frame, const TPaint& paint) {
  return paint.Clip.Intersect({0, 0, frame.Width, frame.Height});
}

void BlitAxisAligned(TFrameBuffer& frame, const TTexture& tex, const TPointF q[4], const TPaint& paint) {
  const double x0 = q[0].X, x1 = q[1].X, y0 = q[0].Y, y1 = q[3].Y;
  if (x0 == x1 || y0 == y1) return;
  const TRectI clip = Bounds(frame, paint);
  const int px0 = std::max(FirstPixel(std::min(x0, x1)), clip.X);
  const int px1 = std::min(FirstPixel(std::max(x0, x1)), clip.X + clip.W);
  const int py0 = std::max(FirstPixel(std::min(y0, y1)), clip.Y);
  const int py1 = std::min(FirstPixel(std::max(y0, y1)), clip.Y + clip.H);
  if (px1 <= px0 || py1 <= py0) return;
  auto& cols = Columns();
  cols.resize(px1 - px0);
  const double sx = tex.Width / (x1 - x0), sy = tex.Height / (y1 - y0);
  for (int px = px0; px < px1; ++px)
    cols[px - px0] = std::clamp(static_cast<int>(std::floor((px + 0.5 - x0) * sx)), 0, tex.Width - 1);
  const bool mod = !Identity(paint);
  const TRowBlit blit = mod ? PickRowBlit<true>(paint.Blend) : PickRowBlit<false>(paint.Blend);
  const TModTables& tables = ModTables(paint);
  for (int py = py0; py < py1; ++py) {
    const int ty = std::clamp(static_cast<int>(std::floor((py + 0.5 - y0) * sy)), 0, tex.Height - 1);
    blit(frame.Pixels + static_cast<int64_t>(py) * frame.Width + px0, tex.Pixels + static_cast<int64_t>(ty) * tex.Width,
         cols.data(), px1 - px0, tables);
  }
}

// Clamped to the frame's edges, as a texture with a border of its own edge pixels is.
uint32_t Bilinear(const TTexture& tex, double sx, double sy) {
  const double fx = std::floor(sx), fy = std::floor(sy);
  const uint32_t wx = static_cast<uint32_t>((sx - fx) * 256), wy = static_cast<uint32_t>((sy - fy) * 256);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const int x0 = std::clamp(ix, 0, tex.Width - 1), x1 = std::clamp(ix + 1, 0, tex.Width - 1);
  const uint32_t* row0 = tex.Pixels + static_cast<int64_t>(std::clamp(iy, 0, tex.Height - 1)) * tex.Width;
  const uint32_t* row1 = tex.Pixels + static_cast<int64_t>(std::clamp(iy + 1, 0, tex.Height - 1)) * tex.Width;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t top = ((row0[x0] >> shift) & 255) * (256 - wx) + ((row0[x1] >> shift) & 255) * wx;
    const uint32_t bottom = ((row1[x0] >> shift) & 255) * (256 - wx) + ((row1[x1] >> shift) & 255) * wx;
    out |= ((top * (256 - wy) + bottom * wy + 32768) >> 16) << shift;
  }
  return out;
}

template <int BLEND, bool MOD>
void GeneralBlit(TFrameBuffer& frame, const TTexture& tex, const TPointF q[4], const TPaint& paint) {
  const double ex1 = q[1].X - q[0].X, ey1 = q[1].Y - q[0].Y;
  const double ex2 = q[3].X - q[0].X, ey2 = q[3].Y - q[0].Y;
  const double det = ex1 * ey2 - ey1 * ex2;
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
      if (a.Y == b.Y || cy < std::min(a.Y, b.Y) || cy >= std::max(a.Y, b.Y)) continue;
      const double x = a.X + (cy - a.Y) * (b.X - a.X) / (b.Y - a.Y);
      xl = std::min(xl, x);
      xr = std::max(xr, x);
    }
    if (!(xl < xr)) continue;
    const int px0 = std::max(FirstPixel(xl), clip.X), px1 = std::min(FirstPixel(xr), clip.X + clip.W);
    uint32_t* d = frame.Pixels + static_cast<int64_t>(py) * frame.Width;
    for (int px = px0; px < px1; ++px) {
      const double dx = px + 0.5 - q[0].X, dy = cy - q[0].Y;
      const double u = (dx * ey2 - dy * ex2) / det, v = (dy * ex1 - dx * ey1) / det;
      uint32_t s;
      if (tex.Filtered) {
        s = Bilinear(tex, u * tex.Width - 0.5, v * tex.Height - 0.5);
      } else {
        const int tx = std::clamp(static_cast<int>(std::floor(u * tex.Width)), 0, tex.Width - 1);
        const int ty = std::clamp(static_cast<int>(std::floor(v * tex.Height)), 0, tex.Height - 1);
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

template <int BLEND>
void FillRows(TFrameBuffer& frame, const TRectI& r, const TPaint& p) {
  for (int y = r.Y; y < r.Y + r.H; ++y) {
    uint32_t* d = frame.Pixels + static_cast<int64_t>(y) * frame.Width + r.X;
    for (int x = 0; x < r.W; ++x) Put<BLEND>(d[x], p.R, p.G, p.B, p.A);
  }
}

}  // namespace

void FillRect(TFrameBuffer& frame, const TRectI& rect, const TPaint& paint) {
  const TRectI r = rect.Intersect(Bounds(frame, paint));
  if (r.Empty()) return;
  switch (paint.Blend) {
    case MASKBLEND:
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
  if (texture.Width < 1 || texture.Height < 1) return;
  const bool axisAligned = quad[0].Y == quad[1].Y && quad[0].X == quad[3].X && quad[1].X == quad[2].X &&
                           quad[3].Y == quad[2].Y;
  if (axisAligned && !texture.Filtered) return BlitAxisAligned(frame, texture, quad, paint);
  if (Identity(paint)) return PickGeneral<false>(frame, texture, quad, paint);
  PickGeneral<true>(frame, texture, quad, paint);
}

}  // namespace mx
