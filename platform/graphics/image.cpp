/*
 * Builds images out of pixmaps, from memory or from a decoded stream, and guards access to their
 * frames. Each factory gathers its frames and hands them to _Init, which settles flags, pixel
 * format, masking, size and handle once. The automatic flags and the mask colour are globals read
 * at that moment, so changing them later leaves existing images alone. After that, pixels change
 * through Lock and Unlock, and the version tells back-ends when their copy is stale.
 */
#include "platform/graphics/image.h"

#include "platform/graphics/png.h"
#include "platform/type_id.h"

namespace mx {

const TTypeId& TImage::StaticType() {
  static const TTypeId& type =
      DefineType<TImage>().MX_FIELD(Width).MX_FIELD(Height).MX_FIELD(HandleX).MX_FIELD(HandleY).MX_METHOD(Frames);
  return type;
}

namespace {
int g_AutoFlags = MASKEDIMAGE | FILTEREDIMAGE;
uint32_t g_MaskColor = 0;

int EffectiveFlags(int flags) { return flags == DEFAULT_IMAGE_FLAGS ? g_AutoFlags : flags; }
}  // namespace

void SetAutoImageFlags(int flags) { g_AutoFlags = flags; }
int AutoImageFlags() { return g_AutoFlags; }

void SetMaskColor(int red, int green, int blue) {
  // Each part keeps its low 8 bits, so 256 becomes 0; (255, 128, 0) packs to 0xFF8000.
  g_MaskColor = (static_cast<uint32_t>(red & 255) << 16) | (static_cast<uint32_t>(green & 255) << 8) |
                static_cast<uint32_t>(blue & 255);
}
uint32_t MaskColor() { return g_MaskColor; }

void TImage::_Init(std::vector<Ref<TPixmap>> frames, int flags) {
  _Flags = EffectiveFlags(flags);
  _Frames = std::move(frames);
  for (auto& f : _Frames) {
    if (!f) continue;
    if (f->Format() != PF_RGBA8888) f = f->Convert(PF_RGBA8888);
    // Masking works on the frame itself, so the frames passed in must belong to this image alone.
    if (_Flags & MASKEDIMAGE) f->MaskColor(g_MaskColor);
  }
  // The first frame gives the size of the whole image; when it is null, width and height stay 0.
  if (!_Frames.empty() && _Frames[0]) {
    Width = _Frames[0]->Width();
    Height = _Frames[0]->Height();
  }
  // Must follow the size above. The division is in floats, so a width of 33 puts the handle at
  // 16.5.
  if (_Flags & MIDHANDLEIMAGE) {
    HandleX = Width / 2.0f;
    HandleY = Height / 2.0f;
  }
}

Ref<TImage> TImage::Create(int width, int height, int frames, int flags) {
  if (frames < 1) return nullptr;
  std::vector<Ref<TPixmap>> pixmaps;
  for (int i = 0; i < frames; ++i) {
    auto p = TPixmap::Create(width, height);
    if (!p) return nullptr;
    pixmaps.push_back(p);
  }
  auto image = New<TImage>();
  image->_Init(std::move(pixmaps), flags);
  return image;
}

Ref<TImage> TImage::FromPixmap(const TPixmap& pixmap, int flags) {
  auto copy = pixmap.Convert(PF_RGBA8888);
  if (!copy) return nullptr;
  auto image = New<TImage>();
  image->_Init({copy}, flags);
  return image;
}

Ref<TImage> TImage::FromPixmapCells(const TPixmap& pixmap, int cellWidth, int cellHeight, int first, int count,
                                    int flags) {
  auto cells = CutPixmap(pixmap, cellWidth, cellHeight, first, count);
  if (cells.empty()) return nullptr;
  auto image = New<TImage>();
  image->_Init(std::move(cells), flags);
  return image;
}

Ref<TImage> TImage::FromFrames(std::vector<Ref<TPixmap>> frames, int flags) {
  if (frames.empty()) return nullptr;
  // Glyphs are often windows onto a font's picture; the image must not write into it.
  for (auto& f : frames)
    if (f) f = f->Convert(PF_RGBA8888);
  auto image = New<TImage>();
  image->_Init(std::move(frames), flags);
  return image;
}

const TPixmap* TImage::Frame(int frame) const {
  if (frame < 0 || frame >= Frames()) return nullptr;
  return _Frames[frame].Get();
}

Ref<TPixmap> TImage::Lock(int frame) {
  if (frame < 0 || frame >= Frames()) return nullptr;
  // Hands out the image's own pixmap, not a copy, so writes show in Frame at once but reach a
  // back-end only after Unlock.
  return _Frames[frame];
}

void TImage::Unlock(int frame) {
  // One version covers all frames, so unlocking a single frame makes the GL back-end upload the
  // whole image again.
  if (frame >= 0 && frame < Frames()) ++_Version;
}

Ref<TPixmap> LoadPixmap(const TStreamSource& source) { return LoadPixmapPNG(source); }

Ref<TImage> LoadImage(const TStreamSource& source, int flags) {
  auto pixmap = LoadPixmap(source);
  return pixmap ? TImage::FromPixmap(*pixmap, flags) : nullptr;
}

Ref<TImage> LoadAnimImage(const TStreamSource& source, int cellWidth, int cellHeight, int first, int count,
                          int flags) {
  auto pixmap = LoadPixmap(source);
  return pixmap ? TImage::FromPixmapCells(*pixmap, cellWidth, cellHeight, first, count, flags) : nullptr;
}

}  // namespace mx
