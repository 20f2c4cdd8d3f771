/*
 * Pairs a decoded sample with its loop flag; the sample is held by reference, so several sounds
 * can use one copy of the data.
 */
#include "platform/audio/sound.h"

#include "platform/type_id.h"

namespace mx {

const TTypeId& TSound::StaticType() {
  static const TTypeId& type = DefineType<TSound>().MetaData("A sample ready to play, once or looped");
  return type;
}

Ref<TSound> TSound::Create(Ref<TAudioSample> sample, int32_t flags) {
  if (!sample) return nullptr;
  Ref<TSound> sound = New<TSound>();
  sound->_Sample = std::move(sample);
  sound->_Looped = (flags & SOUND_LOOP) != 0;
  return sound;
}

}  // namespace mx
