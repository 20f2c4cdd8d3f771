#pragma once
// Decoded sounds: 16-bit PCM, mono or stereo, at the rate of the file. WAV (PCM 8 and 16 bit)
// and Ogg Vorbis are read from any stream, so archive members load like files.
#include <cstdint>
#include <vector>

#include "platform/object.h"
#include "platform/stream.h"

namespace mx {

class TAudioSample : public TObject {
  MX_TYPE(TAudioSample, TObject)

public:
  // Rates a file may state; beyond them the header is taken as broken.
  static constexpr int32_t MIN_RATE = 1;
  static constexpr int32_t MAX_RATE = 768000;
  // An hour at 44100 Hz: the most a compressed stream may decode to.
  static constexpr int64_t MAX_FRAMES = int64_t{44100} * 3600;

  // Interleaved frames of channels samples each; none for a channel count other than 1 or 2
  // or a rate outside MIN_RATE to MAX_RATE.
  static Ref<TAudioSample> Create(int32_t rate, int32_t channels, std::vector<int16_t> data);

  int32_t Rate() const { return _Rate; }
  int32_t Channels() const { return _Channels; }
  int64_t Frames() const { return static_cast<int64_t>(_Data.size()) / _Channels; }
  const std::vector<int16_t>& Data() const { return _Data; }

private:
  int32_t _Rate = 44100;
  int32_t _Channels = 1;
  std::vector<int16_t> _Data;
};

// A WAV or Ogg Vorbis sample told apart by its first bytes; none when the data is neither or
// does not decode.
Ref<TAudioSample> LoadAudioSample(const TStreamSource& source);
// Each reader starts at the stream's position.
Ref<TAudioSample> ReadWavSample(TStream& stream);
Ref<TAudioSample> ReadOggSample(TStream& stream);

}  // namespace mx
