// Any bytes as an Ogg Vorbis file: the decoder must never crash or hang, and its
// output stays within the bound of a sample.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/memory_stream.h"
#include "platform/audio/audio_sample.h"

// libvorbisfile 1.3.7 loses a few bytes on some broken headers, however it is called.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisfile\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mx;
  if (size > (1u << 24)) return 0;
  Ref<TMemoryStream> stream = CreateMemoryStream(static_cast<int64_t>(size));
  if (!stream) return 0;
  if (size) std::memcpy(stream->Data(), data, size);
  stream->SetFilled(static_cast<int32_t>(size));
  Ref<TAudioSample> sample = ReadOggSample(*stream);
  if (!sample) return 0;
  if (sample->Frames() > TAudioSample::MAX_FRAMES) std::abort();
  if (sample->Channels() < 1 || sample->Channels() > 2) std::abort();
  if (sample->Data().size() % static_cast<size_t>(sample->Channels()) != 0) std::abort();
  return 0;
}
