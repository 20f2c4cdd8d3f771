#pragma once
// A playable sound: a decoded sample and whether it loops. Several sounds may share a sample.
#include <cstdint>

#include "platform/audio/audio_sample.h"

namespace mx {

// Sound flags.
constexpr int32_t SOUND_LOOP = 1;

class TSound : public TObject {
  MX_TYPE(TSound, TObject)

public:
  // None without a sample.
  static Ref<TSound> Create(Ref<TAudioSample> sample, int32_t flags);

  const Ref<TAudioSample>& Sample() const { return _Sample; }
  bool Looped() const { return _Looped; }

private:
  Ref<TAudioSample> _Sample;
  bool _Looped = false;
};

}  // namespace mx
