#pragma once
// PNG pictures through libpng. Every picture loads as RGBA8888.
#include <string>

#include "platform/graphics/pixmap.h"
#include "platform/stream.h"

namespace mx {

// Reads one PNG from the source's current position and leaves the stream after it; none
// when the data is not a readable PNG.
Ref<TPixmap> LoadPixmapPNG(const TStreamSource& source);
// Compression level 0 (none) to 9 (smallest); levels outside are clamped.
bool SavePixmapPNG(const TPixmap& pixmap, TStream& stream, int level);
// Writes through a temporary file, so a failed save leaves an old file as it was.
bool SavePixmapPNG(const TPixmap& pixmap, const std::string& path, int level);

}  // namespace mx
