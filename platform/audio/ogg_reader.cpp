// Ogg Vorbis through libvorbisfile, reading from a stream of ours, decoded in full to 16 bits.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "platform/audio/audio_sample.h"

namespace mx {

namespace {

// Vorbis at its lowest bit rates packs about 16 samples into a byte.
constexpr int64_t MAX_SAMPLES_PER_BYTE = 64;

// The Ogg data starts where the stream stood when reading began; offsets count from there.
struct TSource {
  TStream& Stream;
  int64_t Start;
};

size_t ReadCallback(void* ptr, size_t size, size_t count, void* source) {
  if (size == 0) return 0;
  const int64_t got = static_cast<TSource*>(source)->Stream.Read(ptr, static_cast<int64_t>(size * count));
  return got > 0 ? static_cast<size_t>(got) / size : 0;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
  auto* s = static_cast<TSource*>(source);
  int64_t target = offset;
  if (whence == SEEK_CUR) target += s->Stream.Pos() - s->Start;
  else if (whence == SEEK_END) target += s->Stream.Size() - s->Start;
  if (target < 0) return -1;
  return s->Stream.Seek(s->Start + target) == s->Start + target ? 0 : -1;
}

long TellCallback(void* source) {
  auto* s = static_cast<TSource*>(source);
  return static_cast<long>(s->Stream.Pos() - s->Start);
}

// The stream belongs to the caller, so closing the decoder leaves it open.
const ov_callbacks STREAM_CALLBACKS = {ReadCallback, SeekCallback, nullptr, TellCallback};

struct TVorbisFile {
  OggVorbis_File File;
  bool Open = false;
  ~TVorbisFile() {
    if (Open) ov_clear(&File);
  }
};

}  // namespace

Ref<TAudioSample> ReadOggSample(TStream& stream) {
  TSource source{stream, stream.Pos()};
  TVorbisFile vf;
  vf.Open = ov_open_callbacks(&source, &vf.File, nullptr, 0, STREAM_CALLBACKS) == 0;
  if (!vf.Open) return nullptr;
  const vorbis_info* info = ov_info(&vf.File, -1);
  if (!info) return nullptr;
  const int channels = info->channels;
  const long rate = info->rate;
  if (channels < 1 || channels > 2 || rate < TAudioSample::MIN_RATE || rate > TAudioSample::MAX_RATE) return nullptr;

  // Grows with what really decodes. The length the stream states is taken as a first guess
  // only as far as the bytes could plausibly hold it.
  std::vector<int16_t> data;
  const size_t limit = static_cast<size_t>(TAudioSample::MAX_FRAMES) * static_cast<size_t>(channels);
  const ogg_int64_t stated = ov_pcm_total(&vf.File, -1);
  const int64_t plausible = std::max<int64_t>(0, stream.Size() - source.Start) * MAX_SAMPLES_PER_BYTE;
  if (stated > 0) data.reserve(static_cast<size_t>(std::min<int64_t>(stated * channels, std::min<int64_t>(plausible, limit))));
  const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
  char buffer[16384];
  for (;;) {
    int section = 0;
    const long got = ov_read(&vf.File, buffer, sizeof buffer, bigEndian, 2, 1, &section);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a gap in the data: decoding resumes after it
    if (got < 0) break;
    // A chained stream may change its format; only the first one's part is kept.
    const vorbis_info* now = ov_info(&vf.File, section);
    if (!now || now->channels != channels || now->rate != rate) break;
    const size_t samples = static_cast<size_t>(got) / 2;
    if (data.size() + samples > limit) return nullptr;
    const size_t at = data.size();
    data.resize(at + samples);
    std::memcpy(data.data() + at, buffer, samples * 2);
  }
  if (data.empty()) return nullptr;
  return TAudioSample::Create(static_cast<int32_t>(rate), channels, std::move(data));
}

}  // namespace mx
