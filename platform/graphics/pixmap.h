#pragma once
// Pixel buffers: RGBA8888 (bytes R, G, B, A in memory) or alpha-only. A window onto a
// buffer shares its pixels, so writing through either shows in both.
#include <cstdint>
#include <vector>

#include "platform/object.h"

namespace mx {

enum PixelFormat { PF_A8 = 1, PF_RGBA8888 = 2 };

// Colours in calls are 0xAARRGGBB.
constexpr uint32_t OPAQUE_BLACK = 0xFF000000u;

class TPixmap : public TObject {
  MX_TYPE(TPixmap, TObject)

public:
  // A buffer of the format filled with one colour; none for a size below 1 or above
  // MAX_PIXMAP_SIDE on either axis.
  static Ref<TPixmap> Create(int width, int height, PixelFormat format = PF_RGBA8888, uint32_t fill = 0);
  static constexpr int MAX_PIXMAP_SIDE = 1 << 15;

  int Width() const { return _Width; }
  int Height() const { return _Height; }
  PixelFormat Format() const { return _Format; }
  int BytesPerPixel() const { return _Format == PF_A8 ? 1 : 4; }
  // Bytes from one row to the next; a window has the pitch of the buffer it looks into.
  int Pitch() const { return _Pitch; }
  uint8_t* Pixels() { return _Pixels; }
  const uint8_t* Pixels() const { return _Pixels; }
  uint8_t* PixelPtr(int x, int y) { return _Pixels + static_cast<int64_t>(y) * _Pitch + x * BytesPerPixel(); }
  const uint8_t* PixelPtr(int x, int y) const {
    return _Pixels + static_cast<int64_t>(y) * _Pitch + x * BytesPerPixel();
  }

  // Outside the buffer a read gives 0 and a write does nothing. An alpha-only pixel reads
  // as white with its alpha.
  uint32_t ReadPixel(int x, int y) const;
  void WritePixel(int x, int y, uint32_t argb);
  void ClearPixels(uint32_t argb);

  // A view of the rectangle, clipped to the buffer; none when nothing is left.
  Ref<TPixmap> Window(int x, int y, int width, int height);
  // A packed copy in the format.
  Ref<TPixmap> Convert(PixelFormat format) const;
  Ref<TPixmap> Copy() const { return Convert(_Format); }
  // Copies the source's pixels (converted, not blended) with its corner at (x, y), clipped.
  void Paste(const TPixmap& source, int x, int y);
  // Pixels of this colour (0xRRGGBB, alpha ignored) become fully transparent.
  void MaskColor(uint32_t rgb);

private:
  int _Width = 0, _Height = 0, _Pitch = 0;
  PixelFormat _Format = PF_RGBA8888;
  uint8_t* _Pixels = nullptr;
  std::vector<uint8_t> _Storage;  // empty in a window
  Ref<TPixmap> _Parent;           // what a window looks into
};

// Cuts cells of cellWidth by cellHeight, row by row, and returns count of them from cell
// first on, each a packed copy; empty when the sizes are below 1 or the picture holds fewer
// cells. Partial cells at the right and bottom edges are not cells.
std::vector<Ref<TPixmap>> CutPixmap(const TPixmap& pixmap, int cellWidth, int cellHeight, int first, int count);

}  // namespace mx
