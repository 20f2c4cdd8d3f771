#pragma once
// Images: one or more frames of pixels with a handle, drawn by the graphics back-ends.
// Back-ends keep their own copy of the frames (textures) and rebuild it when the image's
// version changes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/pixmap.h"
#include "platform/stream.h"

namespace mx {

// Image flags. DEFAULT_IMAGE_FLAGS takes the automatic flags.
constexpr int MASKEDIMAGE = 1;     // pixels of the mask colour become transparent
constexpr int FILTEREDIMAGE = 2;   // scaled smoothly instead of by nearest pixel
constexpr int MIDHANDLEIMAGE = 4;  // the handle sits at the centre
constexpr int DEFAULT_IMAGE_FLAGS = -1;

// Flags for images loaded with DEFAULT_IMAGE_FLAGS; masked and filtered at start.
void SetAutoImageFlags(int flags);
int AutoImageFlags();
// The colour (0xRRGGBB) that masked images make transparent; black at start.
void SetMaskColor(int red, int green, int blue);
uint32_t MaskColor();

class TImage : public TObject {
  MX_TYPE(TImage, TObject)

public:
  // Frames of width by height, transparent black.
  static Ref<TImage> Create(int width, int height, int frames, int flags = DEFAULT_IMAGE_FLAGS);
  // One frame, a copy of the pixels; none for an empty pixmap.
  static Ref<TImage> FromPixmap(const TPixmap& pixmap, int flags = DEFAULT_IMAGE_FLAGS);
  // Cells of the pixmap as frames (see CutPixmap); none when it does not hold them.
  static Ref<TImage> FromPixmapCells(const TPixmap& pixmap, int cellWidth, int cellHeight, int first, int count,
                                     int flags = DEFAULT_IMAGE_FLAGS);
  // Frames of their own sizes (font glyphs); a null frame is an empty one.
  static Ref<TImage> FromFrames(std::vector<Ref<TPixmap>> frames, int flags);

  int Width = 0, Height = 0;
  float HandleX = 0, HandleY = 0;

  int Flags() const { return _Flags; }
  int Frames() const { return static_cast<int>(_Frames.size()); }
  // The frame's pixels for reading; null for a frame out of range or an empty one.
  const TPixmap* Frame(int frame) const;
  // The frame's pixels for reading and writing until Unlock, which makes back-ends take
  // the new pixels.
  Ref<TPixmap> Lock(int frame);
  void Unlock(int frame);
  uint32_t Version() const { return _Version; }

  // Back-end copies of the frames; only the back-end that made them reads them.
  const Ref<TObject>& BackendData() const { return _BackendData; }
  void SetBackendData(Ref<TObject> data) const { _BackendData = std::move(data); }

private:
  void _Init(std::vector<Ref<TPixmap>> frames, int flags);

  int _Flags = 0;
  std::vector<Ref<TPixmap>> _Frames;
  uint32_t _Version = 1;
  mutable Ref<TObject> _BackendData;
};

Ref<TImage> LoadImage(const TStreamSource& source, int flags = DEFAULT_IMAGE_FLAGS);
Ref<TImage> LoadAnimImage(const TStreamSource& source, int cellWidth, int cellHeight, int first, int count,
                          int flags = DEFAULT_IMAGE_FLAGS);
// Decodes a picture in any format the platform reads (PNG).
Ref<TPixmap> LoadPixmap(const TStreamSource& source);

}  // namespace mx
