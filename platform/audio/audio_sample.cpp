/*
 * Wraps decoded PCM in a checked sample, and picks the decoder for a stream by its first four
 * bytes.
 */
#include "platform/audio/audio_sample.h"

#include <cstring>

#include "platform/type_id.h"

namespace mx {

const TTypeId& TAudioSample::StaticType() {
  static const TTypeId& type = DefineType<TAudioSample>().MetaData("A decoded sound: 16-bit PCM, mono or stereo");
  return type;
}

Ref<TAudioSample> TAudioSample::Create(int32_t rate, int32_t channels, std::vector<int16_t> data) {
  if (channels < 1 || channels > 2 || rate < MIN_RATE || rate > MAX_RATE) return nullptr;
  Ref<TAudioSample> sample = New<TAudioSample>();
  sample->_Rate = rate;
  sample->_Channels = channels;
  // Drops a trailing partial frame, so a frame is never read past the end: 5 values in stereo
  // become 4.
  data.resize(data.size() - data.size() % static_cast<size_t>(channels));
  sample->_Data = std::move(data);
  return sample;
}

Ref<TAudioSample> LoadAudioSample(const TStreamSource& source) {
  Ref<TStream> stream = ReadStream(source);
  if (!stream) return nullptr;
  const int64_t start = stream->Pos();
  char magic[4] = {};
  const bool read = stream->Read(magic, 4) == 4;
  // Both readers check the signature themselves, so the four bytes are given back first.
  stream->Seek(start);
  if (!read) return nullptr;
  if (std::memcmp(magic, "RIFF", 4) == 0) return ReadWavSample(*stream);
  if (std::memcmp(magic, "OggS", 4) == 0) return ReadOggSample(*stream);
  return nullptr;
}

}  // namespace mx
