// Any bytes as a WAV file: the reader must never crash, hang or allocate beyond the input.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/memory_stream.h"
#include "platform/audio/audio_sample.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mx;
  if (size > (1u << 24)) return 0;
  Ref<TMemoryStream> stream = CreateMemoryStream(static_cast<int64_t>(size));
  if (!stream) return 0;
  if (size) std::memcpy(stream->Data(), data, size);
  stream->SetFilled(static_cast<int32_t>(size));
  Ref<TAudioSample> sample = ReadWavSample(*stream);
  if (!sample) return 0;
  // Each 16-bit sample came from at least one byte of the input.
  if (sample->Data().size() > size) std::abort();
  if (sample->Channels() < 1 || sample->Channels() > 2) std::abort();
  if (sample->Data().size() % static_cast<size_t>(sample->Channels()) != 0) std::abort();
  return 0;
}
