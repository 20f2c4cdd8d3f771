#pragma once
// Audio in tests: the mixer pulled by hand, and sounds made by the real tools.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

namespace mx::test {

// While it lives no output device runs; only PullMix advances the channels.
class TManualMixing {
public:
  TManualMixing() { SetManualMixing(true); }
  ~TManualMixing() { SetManualMixing(false); }
};

// The next frames of the mix, left and right interleaved.
std::vector<int16_t> PullMix(int32_t frames);

// A WAV made by sox from its format options ("-r 22050 -c 2 -b 16") and synth effect
// ("synth 0.1 sine 440"); false when sox failed. Folders are created.
bool MakeWav(const std::string& path, const std::string& format, const std::string& synth);
// The same sound encoded by oggenc.
bool MakeOgg(const std::string& path, const std::string& format, const std::string& synth);

}  // namespace mx::test
