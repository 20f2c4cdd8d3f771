/*
 * Holds and copies pixels for buffers that either own packed storage or look into another
 * buffer's. Create allocates the storage, Window shares it, and Convert and CutPixmap create a
 * buffer and paste into it, so clipping and format conversion live in Paste. Rows are reached
 * through PixelPtr, which steps by pitch, so the same loops serve a window whose rows lie further
 * apart than its width.
 */
#include "platform/graphics/pixmap.h"

#include <algorithm>
#include <cstring>

#include "platform/type_id.h"

namespace mx {

const TTypeId& TPixmap::StaticType() {
  static const TTypeId& type = DefineType<TPixmap>();
  return type;
}

Ref<TPixmap> TPixmap::Create(int width, int height, PixelFormat format, uint32_t fill) {
  if (width < 1 || height < 1 || width > MAX_PIXMAP_SIDE || height > MAX_PIXMAP_SIDE) return nullptr;
  auto p = New<TPixmap>();
  p->_Width = width;
  p->_Height = height;
  p->_Format = format;
  p->_Pitch = width * p->BytesPerPixel();
  // The cast keeps the product out of int arithmetic: the largest pitch, 131072, times 32768 rows
  // is 4 GiB.
  p->_Storage.resize(static_cast<size_t>(p->_Pitch) * height);
  p->_Pixels = p->_Storage.data();
  p->ClearPixels(fill);
  return p;
}

uint32_t TPixmap::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _Width || y >= _Height) return 0;
  const uint8_t* p = PixelPtr(x, y);
  if (_Format == PF_A8) return (uint32_t{p[0]} << 24) | 0xFFFFFFu;
  return (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

void TPixmap::WritePixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= _Width || y >= _Height) return;
  uint8_t* p = PixelPtr(x, y);
  if (_Format == PF_A8) {
    p[0] = static_cast<uint8_t>(argb >> 24);
    return;
  }
  p[0] = static_cast<uint8_t>(argb >> 16);
  p[1] = static_cast<uint8_t>(argb >> 8);
  p[2] = static_cast<uint8_t>(argb);
  p[3] = static_cast<uint8_t>(argb >> 24);
}

void TPixmap::ClearPixels(uint32_t argb) {
  for (int y = 0; y < _Height; ++y) {
    uint8_t* row = PixelPtr(0, y);
    if (_Format == PF_A8) {
      std::memset(row, static_cast<int>(argb >> 24), _Width);
      continue;
    }
    const uint8_t px[4] = {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                           static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24)};
    for (int x = 0; x < _Width; ++x) std::memcpy(row + x * 4, px, 4);
  }
}

Ref<TPixmap> TPixmap::Window(int x, int y, int width, int height) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // Summed in 64 bits so a huge width cannot wrap. With x = -3 and width = 10, x0 is 0 and x1 is
  // 7, leaving seven columns.
  const int x1 = std::min<int64_t>(int64_t{x} + width, _Width), y1 = std::min<int64_t>(int64_t{y} + height, _Height);
  if (x1 <= x0 || y1 <= y0) return nullptr;
  auto w = New<TPixmap>();
  w->_Width = x1 - x0;
  w->_Height = y1 - y0;
  w->_Format = _Format;
  w->_Pitch = _Pitch;
  w->_Pixels = PixelPtr(x0, y0);
  // A window of a window refers to the buffer that owns the storage, so references do not chain
  // and the pixels outlive every view.
  w->_Parent = _Parent ? _Parent : Ref<TPixmap>(this);
  return w;
}

Ref<TPixmap> TPixmap::Convert(PixelFormat format) const {
  auto out = Create(_Width, _Height, format);
  if (out) out->Paste(*this, 0, 0);
  return out;
}

void TPixmap::Paste(const TPixmap& source, int x, int y) {
  // Clipping is done in source coordinates: at x = -5 the copy starts at source column 5, which
  // lands on column 0 here.
  const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
  const int sx1 = std::min<int64_t>(source._Width, int64_t{_Width} - x);
  const int sy1 = std::min<int64_t>(source._Height, int64_t{_Height} - y);
  if (sx1 <= sx0 || sy1 <= sy0) return;
  const int n = sx1 - sx0;
  for (int sy = sy0; sy < sy1; ++sy) {
    const uint8_t* s = source.PixelPtr(sx0, sy);
    uint8_t* d = PixelPtr(x + sx0, y + sy);
    if (source._Format == _Format) {
      // Both sides may be windows onto one buffer, so the bytes of a row can overlap.
      std::memmove(d, s, static_cast<size_t>(n) * BytesPerPixel());
    } else if (_Format == PF_A8) {
      for (int i = 0; i < n; ++i) d[i] = s[i * 4 + 3];
    } else {
      for (int i = 0; i < n; ++i) {
        d[i * 4] = d[i * 4 + 1] = d[i * 4 + 2] = 255;
        d[i * 4 + 3] = s[i];
      }
    }
  }
}

void TPixmap::MaskColor(uint32_t rgb) {
  if (_Format != PF_RGBA8888) return;
  const uint8_t r = rgb >> 16, g = rgb >> 8, b = rgb;
  for (int y = 0; y < _Height; ++y) {
    uint8_t* p = PixelPtr(0, y);
    for (int x = 0; x < _Width; ++x, p += 4)
      if (p[0] == r && p[1] == g && p[2] == b) p[3] = 0;
  }
}

std::vector<Ref<TPixmap>> CutPixmap(const TPixmap& pixmap, int cellWidth, int cellHeight, int first, int count) {
  std::vector<Ref<TPixmap>> cells;
  if (cellWidth < 1 || cellHeight < 1 || first < 0 || count < 1) return cells;
  const int perRow = pixmap.Width() / cellWidth;
  const int64_t total = int64_t{perRow} * (pixmap.Height() / cellHeight);
  // Passing this also means perRow is at least 1 and a cell fits the picture, so the divisions
  // below are defined and Create accepts the size.
  if (int64_t{first} + count > total) return cells;
  cells.reserve(count);
  for (int i = first; i < first + count; ++i) {
    auto cell = TPixmap::Create(cellWidth, cellHeight, pixmap.Format());
    // With 4 cells of 16 by 16 per row, cell 5 pastes at (-16, -16), bringing source pixel (16,
    // 16) to its corner.
    cell->Paste(pixmap, -(i % perRow) * cellWidth, -(i / perRow) * cellHeight);
    cells.push_back(cell);
  }
  return cells;
}

}  // namespace mx
