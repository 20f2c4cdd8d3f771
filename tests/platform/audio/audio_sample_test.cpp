/*
 * Checks that LoadAudioSample turns WAV and Ogg Vorbis input into 16-bit samples with the right
 * rate and channel count, and yields nothing for input it cannot use. Most WAV cases are assembled
 * from small builders, integers into chunks into a whole RIFF form, so that one field at a time
 * can be made wrong, and reach the loader through an in-memory stream. Other cases let
 * command-line tools write a file and decode it again, then compare the loader's samples with
 * theirs one for one.
 */
#include "platform/audio/audio_sample.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "support/audio_support.h"
#include "support/test_support.h"

namespace mx {
namespace {

using test::MakeOgg;
using test::MakeWav;
using test::ReadFileBytes;
using test::Shell;
using test::TTempDir;
using Samples = std::vector<int16_t>;

// Bytes in memory, read like an archive member.
class TBytesStream : public TStream {
public:
  explicit TBytesStream(std::string bytes) : _Bytes(std::move(bytes)) {}
  bool Eof() override { return _Pos >= static_cast<int64_t>(_Bytes.size()); }
  int64_t Pos() override { return _Pos; }
  int64_t Size() override { return static_cast<int64_t>(_Bytes.size()); }
  // The position stays between 0 and the size. Read relies on this, as its clamp needs an upper
  // bound that is not negative.
  int64_t Seek(int64_t p) override { return _Pos = std::clamp<int64_t>(p, 0, Size()); }
  void Close() override {}
  int64_t Read(void* buf, int64_t n) override {
    // A request past the end is cut to what is left: 10 bytes asked for at position 4 of 6 give 2.
    n = std::clamp<int64_t>(n, 0, Size() - _Pos);
    std::memcpy(buf, _Bytes.data() + _Pos, static_cast<size_t>(n));
    _Pos += n;
    return n;
  }
  int64_t Write(const void*, int64_t) override { return 0; }

private:
  std::string _Bytes;
  int64_t _Pos = 0;
};

Ref<TAudioSample> FromBytes(const std::string& bytes, int64_t start = 0) {
  Ref<TBytesStream> stream = New<TBytesStream>(bytes);
  stream->Seek(start);
  return LoadAudioSample(stream);
}

// 16-bit little-endian samples as a tool wrote them raw.
Samples RawSamples(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  // The division leaves out an odd last byte. The plain copy below gives the right values on a
  // little-endian host only.
  Samples out(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return out;
}

std::string Le16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v)) + Le16(static_cast<uint16_t>(v >> 16)); }

// A given size replaces only the number in the header, not the body, so a chunk can claim 1000
// bytes and hold 8. The pad byte after an odd body is not counted: "abc" states 3 and takes 4.
std::string Chunk(const std::string& id, const std::string& body, std::optional<uint32_t> size = {}) {
  std::string c = id + Le32(size.value_or(static_cast<uint32_t>(body.size()))) + body;
  if (body.size() % 2) c += '\0';
  return c;
}

// The chunk is 24 bytes, 8 of id and size and 16 of body, and tests below cut it at those offsets.
// A given align also changes the byte rate, which is computed from it.
std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, std::optional<uint16_t> align = {}) {
  const uint16_t blockAlign = align.value_or(static_cast<uint16_t>(channels * bits / 8));
  return Chunk("fmt ", Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * blockAlign) + Le16(blockAlign) +
                           Le16(bits));
}

// The extensible header: 22 more bytes, the sub-format GUID beginning with the real format.
std::string ExtensibleFmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  // The 22 counts the bytes after it: 2, 4, 2 and 14. The literal's length is passed because it
  // starts with a zero byte, where the string would otherwise end.
  std::string body = Le16(0xFFFE) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits) +
                     Le16(22) + Le16(bits) + Le32(3) + Le16(format) +
                     std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  return Chunk("fmt ", body);
}

std::string Riff(const std::string& chunks, const std::string& form = "WAVE") {
  return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + form + chunks;
}

// Holds both ends of the 16-bit range; 0x8000 reads back as -32768. The 8 bytes make four mono or
// two stereo frames.
const std::string PCM16 = Le16(1) + Le16(static_cast<uint16_t>(-2)) + Le16(32767) + Le16(0x8000);

TEST(WavReader, ReadsPcmAsItsHeaderDescribesIt) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    int32_t Rate, Channels;
    Samples Data;
  };
  // Unsigned 8-bit samples are centred on 128 and scaled by 256: 0xFF gives (255 - 128) * 256 =
  // 32512 and 0x01 gives -32512. The partial frame case has 7 bytes at 4 per stereo frame, so one
  // frame stays and 3 bytes go.
  const TCase cases[] = {
      {"16-bit mono", Riff(Fmt(1, 1, 22050, 16) + Chunk("data", PCM16)), 22050, 1, {1, -2, 32767, -32768}},
      {"8-bit stereo", Riff(Fmt(1, 2, 8000, 8) + Chunk("data", std::string("\x00\x80\xFF\x01", 4))), 8000, 2,
       {-32768, 0, 32512, -32512}},
      {"extensible header", Riff(ExtensibleFmt(1, 2, 44100, 16) + Chunk("data", PCM16)), 44100, 2,
       {1, -2, 32767, -32768}},
      {"odd chunk padded before the data", Riff(Fmt(1, 1, 11025, 16) + Chunk("LIST", "abc") + Chunk("data", PCM16)),
       11025, 1, {1, -2, 32767, -32768}},
      {"a partial frame at the end is dropped", Riff(Fmt(1, 2, 11025, 16) + Chunk("data", PCM16.substr(0, 7))), 11025,
       2, {1, -2}},
      {"chunks after the data are not read", Riff(Fmt(1, 1, 11025, 16) + Chunk("data", PCM16) + "junk"), 11025, 1,
       {1, -2, 32767, -32768}},
  };
  for (const TCase& c : cases) {
    Ref<TAudioSample> s = FromBytes(c.Bytes);
    ASSERT_TRUE(s) << c.Name;
    EXPECT_EQ(s->Rate(), c.Rate) << c.Name;
    EXPECT_EQ(s->Channels(), c.Channels) << c.Name;
    EXPECT_EQ(s->Data(), c.Data) << c.Name;
  }
}

TEST(WavReader, RefusesHeadersThatDoNotFitTheData) {
  const std::string fmt = Fmt(1, 1, 22050, 16);
  struct TCase {
    const char* Name;
    std::string Bytes;
  };
  // After a 24-byte format chunk the data starts at offset 44, and 44 + 0xFFFFFFF0 wraps to 28 in
  // 32 bits, a place inside the file, so a size check must not add in that width. The 14-byte
  // format lacks the bit depth, and a block size of 2 disagrees with 2 channels of 2 bytes.
  const TCase cases[] = {
      {"data longer than the file", Riff(fmt + Chunk("data", PCM16, 1000))},
      {"data size near 4 GB", Riff(fmt + Chunk("data", PCM16, 0xFFFFFFF0u))},
      {"format chunk longer than the file", Riff(Chunk("fmt ", fmt.substr(8), 0xFFFFFF00u) + Chunk("data", PCM16))},
      {"data before the format", Riff(Chunk("data", PCM16) + fmt)},
      {"no data chunk", Riff(fmt)},
      {"two format chunks", Riff(fmt + fmt + Chunk("data", PCM16))},
      {"format chunk too short", Riff(Chunk("fmt ", fmt.substr(8, 14)) + Chunk("data", PCM16))},
      {"24 bits", Riff(Fmt(1, 1, 22050, 24) + Chunk("data", PCM16))},
      {"three channels", Riff(Fmt(1, 3, 22050, 16) + Chunk("data", PCM16))},
      {"no channels", Riff(Fmt(1, 0, 22050, 16) + Chunk("data", PCM16))},
      {"floating point", Riff(Fmt(3, 1, 22050, 16) + Chunk("data", PCM16))},
      {"extensible floating point", Riff(ExtensibleFmt(3, 1, 22050, 16) + Chunk("data", PCM16))},
      {"rate 0", Riff(Fmt(1, 1, 0, 16) + Chunk("data", PCM16))},
      {"rate beyond any device", Riff(Fmt(1, 1, 100000000, 16) + Chunk("data", PCM16))},
      {"block size not one frame", Riff(Fmt(1, 2, 22050, 16, 2) + Chunk("data", PCM16))},
      {"not a WAVE form", Riff(fmt + Chunk("data", PCM16), "AVI ")},
      {"header cut short", Riff(fmt).substr(0, 10)},
      {"empty", ""},
      {"neither WAV nor Ogg", "ID3\x03 some other format"},
  };
  for (const TCase& c : cases) EXPECT_FALSE(FromBytes(c.Bytes)) << c.Name;
}

TEST(WavReader, DecodesWhatSoxWritesAsSoxReadsIt) {
  TTempDir dir;
  struct TCase {
    const char* Format;
    const char* Synth;
    int32_t Rate, Channels;
  };
  const TCase cases[] = {
      {"-r 11025 -c 1 -b 8 -e unsigned", "synth 0.2 sine 300", 11025, 1},
      {"-r 8000 -c 2 -b 8 -e unsigned", "synth 0.1 sine 300 square 500", 8000, 2},
      {"-r 22050 -c 2 -b 16", "synth 0.2 sine 440 sine 660", 22050, 2},
      {"-r 48000 -c 1 -b 16", "synth 0.1 sawtooth 1000", 48000, 1},
  };
  for (const TCase& c : cases) {
    const std::string wav = dir / "sound.wav", raw = dir / "sound.raw";
    ASSERT_TRUE(MakeWav(wav, c.Format, c.Synth)) << c.Format;
    // The -D turns off sox's dither, whose noise could break the exact comparison. The output is
    // the signed little-endian form that RawSamples expects.
    ASSERT_EQ(Shell("sox -D '" + wav + "' -t raw -e signed -b 16 -L '" + raw + "'"), 0);
    Ref<TAudioSample> s = LoadAudioSample(wav);
    ASSERT_TRUE(s) << c.Format;
    EXPECT_EQ(s->Rate(), c.Rate) << c.Format;
    EXPECT_EQ(s->Channels(), c.Channels) << c.Format;
    EXPECT_EQ(s->Data(), RawSamples(raw)) << c.Format;
  }
}

TEST(OggReader, DecodesWhatOggencWritesAsOggdecDoes) {
  TTempDir dir;
  const std::pair<const char*, int> cases[] = {{"-r 44100 -c 2 -b 16", 2}, {"-r 22050 -c 1 -b 16", 1}};
  for (const auto& [format, channels] : cases) {
    const std::string ogg = dir / "music.ogg", raw = dir / "music.raw";
    ASSERT_TRUE(MakeOgg(ogg, format, "synth 0.5 sine 440 sine 550")) << format;
    ASSERT_EQ(Shell("oggdec -Q -R -b 16 -e 0 -s 1 -o '" + raw + "' '" + ogg + "'"), 0);
    Ref<TAudioSample> s = LoadAudioSample(ogg);
    ASSERT_TRUE(s) << format;
    EXPECT_EQ(s->Channels(), channels);
    EXPECT_EQ(s->Rate(), channels == 2 ? 44100 : 22050);
    EXPECT_EQ(s->Data(), RawSamples(raw)) << format;
  }
}

TEST(OggReader, AStreamThatBeginsLaterLoadsLikeTheFile) {
  TTempDir dir;
  ASSERT_TRUE(MakeOgg(dir / "a.ogg", "-r 22050 -c 1 -b 16", "synth 0.3 sine 440"));
  ASSERT_TRUE(MakeWav(dir / "a.wav", "-r 22050 -c 1 -b 16", "synth 0.3 sine 440"));
  for (const char* name : {"a.ogg", "a.wav"}) {
    const std::string file = dir / name;
    Ref<TAudioSample> whole = LoadAudioSample(file);
    ASSERT_TRUE(whole) << name;
    // The prefix is 12 bytes long, so the sound begins exactly at the starting position. A loader
    // that sought to absolute offsets would land in the prefix.
    Ref<TAudioSample> later = FromBytes("other member" + ReadFileBytes(file), 12);
    ASSERT_TRUE(later) << name;
    EXPECT_EQ(later->Data(), whole->Data()) << name;
  }
}

TEST(OggReader, ACutFileKeepsWhatDecodesAndGarbageLoadsNothing) {
  TTempDir dir;
  // Noise does not compress, so half the file holds many pages.
  ASSERT_TRUE(MakeOgg(dir / "a.ogg", "-r 44100 -c 1 -b 16", "synth 2 whitenoise"));
  const std::string bytes = ReadFileBytes(dir / "a.ogg");
  Ref<TAudioSample> whole = FromBytes(bytes);
  Ref<TAudioSample> cut = FromBytes(bytes.substr(0, bytes.size() / 2));
  ASSERT_TRUE(whole);
  ASSERT_TRUE(cut);
  ASSERT_LT(cut->Frames(), whole->Frames());
  EXPECT_GT(cut->Frames(), 0);
  // This reads as many samples from whole as cut holds, so the fatal length check above must come
  // first.
  EXPECT_TRUE(std::equal(cut->Data().begin(), cut->Data().end(), whole->Data().begin()));
  EXPECT_FALSE(FromBytes("OggS" + std::string(200, '\x5A')));
  // Sixty bytes cannot hold the three headers Vorbis needs before the first audio packet.
  EXPECT_FALSE(FromBytes(bytes.substr(0, 60)));
}

}  // namespace
}  // namespace mx
