#pragma once
// The loaders the path manager hands picture, font and sound files to. The drawing and audio
// layers register theirs at start-up; a kind without a loader loads nothing.
#include <cstdint>
#include <functional>

#include "platform/object.h"
#include "platform/stream.h"

namespace mx {

struct TDataLoaders {
  // A whole picture.
  std::function<Ref<TObject>(const TStreamSource& source, int32_t flags)> Image;
  // A picture cut into equal cells, cellCount of them from firstCell on.
  std::function<Ref<TObject>(const TStreamSource& source, int32_t cellWidth, int32_t cellHeight,
                             int32_t firstCell, int32_t cellCount, int32_t flags)>
      AnimImage;
  // A font through the font loader chain; TrueType fonts load from files only.
  std::function<Ref<TObject>(const TStreamSource& source, int32_t size, int32_t style)> Font;
  // A WAV or Ogg Vorbis sample.
  std::function<Ref<TObject>(const TStreamSource& source)> AudioSample;
  // A playable sound made from a loaded sample.
  std::function<Ref<TObject>(const Ref<TObject>& sample, int32_t flags)> Sound;
};

// The registered loaders; assign a member to register, assign {} to clear them all.
TDataLoaders& DataLoaders();

}  // namespace mx
