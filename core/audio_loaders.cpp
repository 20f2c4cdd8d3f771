/*
 * Fills two slots of the shared loader table with functions that return plain TObject references,
 * so callers need no audio types.
 */
#include "core/audio_loaders.h"

#include "core/data_loaders.h"
#include "platform/audio/sound.h"

namespace mx {

void RegisterAudioLoaders() {
  DataLoaders().AudioSample = [](const TStreamSource& source) -> Ref<TObject> { return LoadAudioSample(source); };
  DataLoaders().Sound = [](const Ref<TObject>& sample, int32_t flags) -> Ref<TObject> {
    return TSound::Create(RefCast<TAudioSample>(sample), flags);
  };
}

}  // namespace mx
