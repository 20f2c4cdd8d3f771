/*
 * Checks the PNG reader and writer against ImageMagick, so that a mistake made the same way on
 * both sides does not go unseen. Expected gives the colour of a pixel, Raw turns the same colours
 * into bytes, and MakePng has ImageMagick encode those bytes for the reader to load. Other tests
 * save buffers and load them back, or build PNG chunks by hand to forge damaged files. The files
 * live in a temporary folder made by the test, and the convert program must be installed.
 */
#include "platform/graphics/png.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <array>

#include "support/test_support.h"

namespace mx {
namespace {

using test::ReadFileBytes;
using test::Shell;
using test::TTempDir;
using test::WriteFileBytes;

// These must agree with the size 4x3 written in the MakePng command, and W with the four alpha
// values in Expected.
constexpr int W = 4, H = 3;

// Colour and alpha that differ in every pixel; gray pictures take r for all three.
uint32_t Expected(int x, int y, bool gray) {
  const uint32_t r = gray ? (30 * x + 50 * y) % 256 : (40 * x + 10) % 256;
  const uint32_t g = gray ? r : 60 * y + 5, b = gray ? r : 17 * (x + y);
  // Alpha depends on the column alone, and x indexes the array unchecked, so it must stay below 4.
  // Expected(1, 2, false) gives r 50, g 125, b 51 and alpha 0, or 0x00327D33: a transparent pixel
  // still has a colour to compare.
  const uint32_t a = (gray ? std::array<uint32_t, 4>{255, 0, 128, 200} : std::array<uint32_t, 4>{255, 0, 128, 255})[x];
  return (a << 24) | (r << 16) | (g << 8) | b;
}

std::string Raw(bool gray) {
  std::string raw;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const uint32_t p = Expected(x, y, gray);
      // The bytes go out as R, G, B, A, the order that the rgba: input of ImageMagick takes; each
      // cast keeps just the low eight bits.
      raw += static_cast<char>(p >> 16);
      raw += static_cast<char>(p >> 8);
      raw += static_cast<char>(p);
      raw += static_cast<char>(p >> 24);
    }
  return raw;
}

// ImageMagick writes the picture; our reader must agree with it.
// Options end with the output format, such as "PNG32:", which goes in front of the file name.
std::string MakePng(const TTempDir& dir, const std::string& name, bool gray, const std::string& options) {
  WriteFileBytes(dir / "raw.rgba", Raw(gray));
  const std::string out = dir / name;
  // The / binds tighter than +, so the path is built first, and the blank at the end of "raw.rgba
  // " parts it from the options. A failed command is recorded here but does not stop the caller,
  // which then fails on loading.
  EXPECT_EQ(Shell("convert -size 4x3 -depth 8 rgba:" + dir / "raw.rgba " + options + out), 0);
  return out;
}

struct TPeerCase {
  const char* Name;
  const char* Options;
  bool Gray;
  bool KeepsAlpha;  // else every pixel reads opaque
};

TEST(Png, ReadsWhatImageMagickWrites) {
  const TPeerCase cases[] = {
      {"rgba.png", "PNG32:", false, true},
      {"rgb.png", "-alpha off PNG24:", false, false},
      {"rgba16.png", "-depth 16 PNG64:", false, true},
      {"interlaced.png", "-interlace PNG PNG32:", false, true},
      {"gray_alpha.png", "-define png:color-type=4 PNG:", true, true},
      {"gray16.png", "-alpha off -define png:color-type=0 -define png:bit-depth=16 -depth 16 PNG:", true, false},
  };
  TTempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto p = LoadPixmapPNG(MakePng(dir, c.Name, c.Gray, c.Options));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->Width(), W);
    ASSERT_EQ(p->Height(), H);
    EXPECT_EQ(p->Format(), PF_RGBA8888);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        uint32_t want = Expected(x, y, c.Gray);
        // A file written without alpha has lost it, so the expected pixel becomes opaque while its
        // colour stays as it was.
        if (!c.KeepsAlpha) want |= 0xFF000000u;
        EXPECT_EQ(p->ReadPixel(x, y), want) << x << "," << y;
      }
  }
}

TEST(Png, ReadsPalettesWithTransparencyAndOneBitGray) {
  TTempDir dir;
  // The threshold turns alpha into on or off before the palette is made: 128 lies just above half
  // of 255 and becomes opaque, 0 stays transparent. That is why the loop splits at 128.
  auto palette = LoadPixmapPNG(MakePng(dir, "palette.png", false, "-channel A -threshold 50% +channel PNG8:"));
  ASSERT_TRUE(palette);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const uint32_t want = Expected(x, y, false);
      const uint32_t got = palette->ReadPixel(x, y);
      if (want >> 24 >= 128) {
        EXPECT_EQ(got, want | 0xFF000000u) << x << "," << y;
      } else {
        // The colour of a fully transparent pixel is left unchecked here.
        EXPECT_EQ(got >> 24, 0u) << x << "," << y;
      }
    }
  // In a PBM file 1 is black and 0 is white, so the row starts with black, then white.
  WriteFileBytes(dir / "bits.pbm", std::string("P1\n4 1\n1 0 1 0\n"));
  ASSERT_EQ(Shell("convert " + dir / "bits.pbm" + " -define png:bit-depth=1 -define png:color-type=0 " +
                  dir / "bits.png"),
            0);
  auto bits = LoadPixmapPNG(dir / "bits.png");
  ASSERT_TRUE(bits);
  EXPECT_EQ(bits->ReadPixel(0, 0), 0xFF000000u);
  EXPECT_EQ(bits->ReadPixel(1, 0), 0xFFFFFFFFu);
}

TEST(Png, SavesWithTheLevelAndImageMagickReadsIt) {
  TTempDir dir;
  auto p = TPixmap::Create(64, 64, PF_RGBA8888, 0xFF336699u);
  for (int i = 0; i < 64; ++i) p->WritePixel(i, i, 0x80FF0000u);
  ASSERT_TRUE(SavePixmapPNG(*p, dir / "fast.png", 0));
  ASSERT_TRUE(SavePixmapPNG(*p, dir / "small.png", 9));
  // The two files hold the same picture, so the difference in size shows that the level has an
  // effect.
  EXPECT_LT(ReadFileBytes(dir / "small.png").size(), ReadFileBytes(dir / "fast.png").size());
  auto back = LoadPixmapPNG(dir / "small.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ReadPixel(10, 10), 0x80FF0000u);
  EXPECT_EQ(back->ReadPixel(10, 11), 0xFF336699u);
  // Pixel (10, 11) lies beside the diagonal and has the fill colour: 0x33, 0x66, 0x99 are 51, 102,
  // 153, and alpha 0xFF is 1.
  EXPECT_EQ(Shell("test \"$(convert " + dir / "small.png" + " -format '%[pixel:p{10,11}]' info:)\" = 'srgba(51,102,153,1)'"),
            0);
  // An alpha-only buffer is saved as white with its alpha.
  auto alpha = TPixmap::Create(2, 2, PF_A8, 0x40000000u);
  ASSERT_TRUE(SavePixmapPNG(*alpha, dir / "alpha.png", 6));
  EXPECT_EQ(LoadPixmapPNG(dir / "alpha.png")->ReadPixel(1, 1), 0x40FFFFFFu);
}

TEST(Png, FailedSaveKeepsTheOldFile) {
  TTempDir dir;
  WriteFileBytes(dir / "old.png", "old contents");
  auto p = TPixmap::Create(2, 2);
  EXPECT_FALSE(SavePixmapPNG(*p, dir / "missing/folder/x.png", 9));
  // Without write permission on the folder no file can be created or renamed in it, yet old.png
  // itself stays writable. A save that overwrote it in place would thus succeed and fail the check
  // below.
  ASSERT_EQ(Shell("chmod a-w " + dir.Path()), 0);
  const bool saved = SavePixmapPNG(*p, dir / "old.png", 9);
  Shell("chmod u+w " + dir.Path());
  // Root ignores permission bits, so for root the save may succeed; the old contents are compared
  // when it did not.
  if (getuid() != 0) EXPECT_FALSE(saved);
  if (!saved) EXPECT_EQ(ReadFileBytes(dir / "old.png"), "old contents");
}

TEST(Png, ReadsFromTheMiddleOfAStreamAndStopsAfterThePicture) {
  TTempDir dir;
  auto p = TPixmap::Create(3, 2, PF_RGBA8888, 0xFF00FF00u);
  ASSERT_TRUE(SavePixmapPNG(*p, dir / "p.png", 9));
  const std::string png = ReadFileBytes(dir / "p.png");
  WriteFileBytes(dir / "mixed.bin", "HEAD" + png + "TAIL");
  auto stream = TFileStream::Open(dir / "mixed.bin", TFileStream::READ);
  // The reader has to start where the stream stands, here behind the four bytes of "HEAD", and
  // must not read ahead past the end of the picture, or the position and "TAIL" would be wrong.
  stream->Seek(4);
  auto loaded = LoadPixmapPNG(stream);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->ReadPixel(2, 1), 0xFF00FF00u);
  EXPECT_EQ(stream->Pos(), static_cast<int64_t>(4 + png.size()));
  EXPECT_EQ(stream->ReadString(4), "TAIL");
}

// Builds one PNG chunk. The length counts the data alone, while the checksum covers type and data;
// both are written with the high byte first. With a correct checksum, a forged chunk is not turned
// down for that reason, and its contents get tested.
std::string Chunk(const std::string& type, const std::string& data) {
  std::string out;
  const uint32_t n = static_cast<uint32_t>(data.size());
  for (int s = 24; s >= 0; s -= 8) out += static_cast<char>(n >> s);
  const std::string body = type + data;
  out += body;
  const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  for (int s = 24; s >= 0; s -= 8) out += static_cast<char>(crc >> s);
  return out;
}

std::string Header(uint32_t w, uint32_t h) {
  std::string ihdr;
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) ihdr += static_cast<char>(v >> s);
  // The length 5 is given because the literal holds zero bytes, at the first of which a plain C
  // string would end.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr);
}

TEST(Png, RefusesDamagedAndForgedPictures) {
  TTempDir dir;
  auto p = TPixmap::Create(8, 8, PF_RGBA8888, 0xFF123456u);
  ASSERT_TRUE(SavePixmapPNG(*p, dir / "good.png", 9));
  const std::string good = ReadFileBytes(dir / "good.png");
  const std::string cases[] = {
      "",
      "not a picture at all",
      good.substr(0, good.size() / 2),
      // A header promising 30000 by 30000 pixels over a few bytes of data.
      Header(30000, 30000) + Chunk("IDAT", std::string(16, '\0')) + Chunk("IEND", ""),
      Header(0, 5) + Chunk("IEND", ""),
      // An ancillary chunk that claims almost two gigabytes.
      Header(4, 3) + std::string("\x73\x73\x73\x73sPLT", 8) + std::string(40, 's'),
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    WriteFileBytes(dir / "bad.png", cases[i]);
    // A null result is the sign of refusal; the index tells which of the cases was accepted.
    EXPECT_FALSE(LoadPixmapPNG(dir / "bad.png")) << i;
  }
  EXPECT_FALSE(LoadPixmapPNG(dir / "does_not_exist.png"));
}

}  // namespace
}  // namespace mx
