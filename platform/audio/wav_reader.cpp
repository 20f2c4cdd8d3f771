// RIFF WAVE with PCM data of 8 or 16 bits (plain or in the extensible header), mono or
// stereo. Every chunk is bounded by the bytes the stream really holds.
#include <cstring>

#include "platform/audio/audio_sample.h"

namespace mx {

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return Le16(p) | static_cast<uint32_t>(Le16(p + 2)) << 16; }

struct TWavFormat {
  int32_t Channels = 0;
  int32_t Rate = 0;
  int32_t Bits = 0;
};

bool ReadExact(TStream& in, void* buf, int64_t n) { return in.Read(buf, n) == n; }

// The "fmt " chunk of size bytes, at most 40 of which matter.
bool ReadFormat(TStream& in, uint32_t size, TWavFormat& format) {
  if (size < 16) return false;
  uint8_t b[40] = {};
  const int64_t used = size < sizeof b ? size : sizeof b;
  if (!ReadExact(in, b, used)) return false;
  uint16_t tag = Le16(b);
  // The extensible header carries the real format in the first bytes of its sub-format.
  if (tag == FORMAT_EXTENSIBLE && used >= 26) tag = Le16(b + 24);
  format.Channels = Le16(b + 2);
  format.Rate = static_cast<int32_t>(Le32(b + 4) & 0x7FFFFFFF);
  const uint16_t blockAlign = Le16(b + 12);
  format.Bits = Le16(b + 14);
  if (tag != FORMAT_PCM || (format.Bits != 8 && format.Bits != 16)) return false;
  if (format.Channels < 1 || format.Channels > 2) return false;
  if (blockAlign != format.Channels * format.Bits / 8) return false;
  return in.SkipBytes(size - used) >= 0;
}

Ref<TAudioSample> ReadData(TStream& in, uint32_t size, const TWavFormat& format) {
  const int64_t frameBytes = format.Channels * format.Bits / 8;
  const int64_t frames = size / frameBytes;
  std::vector<uint8_t> raw(static_cast<size_t>(frames * frameBytes));
  if (!ReadExact(in, raw.data(), static_cast<int64_t>(raw.size()))) return nullptr;
  std::vector<int16_t> data(static_cast<size_t>(frames * format.Channels));
  if (format.Bits == 8) {
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<int16_t>((raw[i] - 128) * 256);
  } else {
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<int16_t>(Le16(&raw[2 * i]));
  }
  return TAudioSample::Create(format.Rate, format.Channels, std::move(data));
}

}  // namespace

Ref<TAudioSample> ReadWavSample(TStream& in) {
  uint8_t riff[12];
  if (!ReadExact(in, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
    return nullptr;
  TWavFormat format;
  bool haveFormat = false;
  uint8_t chunk[8];
  while (ReadExact(in, chunk, 8)) {
    const uint32_t size = Le32(chunk + 4);
    // The size field of the RIFF header is often wrong; the chunks' own sizes are not.
    if (size > in.BytesLeft()) return nullptr;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (haveFormat || !ReadFormat(in, size, format)) return nullptr;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      return haveFormat ? ReadData(in, size, format) : nullptr;
    } else {
      in.SkipBytes(size);
    }
    // Chunks start on even offsets.
    if (size % 2 != 0) in.SkipBytes(1);
  }
  return nullptr;
}

}  // namespace mx
