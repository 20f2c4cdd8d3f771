/*
 * Exercises the checksum and the two stream kinds: a memory block of fixed capacity and a
 * read-only window onto part of a file. Both clamp positions and transfer sizes to their bounds,
 * and return the count actually moved or the position reached. Close ends all transfers.
 */
#include "core/memory_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "support/test_support.h"

namespace mx {
namespace {

TEST(Crc32, MatchesZipAndZlib) {
  EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(Crc32("", 0), 0u);
  std::mt19937 rng(7);
  std::string buf(10007, 0);
  for (auto& c : buf) c = static_cast<char>(rng());
  uLong z = crc32(0, reinterpret_cast<const Bytef*>(buf.data()), static_cast<uInt>(buf.size()));
  EXPECT_EQ(Crc32(buf.data(), static_cast<int64_t>(buf.size())), z);
  // Running in two pieces gives the same value.
  uint32_t run = UpdateCrc32(0xFFFFFFFFu, buf.data(), 100);
  run = UpdateCrc32(run, buf.data() + 100, static_cast<int64_t>(buf.size()) - 100);
  // UpdateCrc32 works on the raw register, so the caller starts with all bits set and inverts the
  // final value.
  EXPECT_EQ(~run, z);
}

TEST(MemoryStream, FixedCapacityAndClampedSeeks) {
  EXPECT_FALSE(CreateMemoryStream(0));
  EXPECT_FALSE(CreateMemoryStream(-3));
  Ref<TMemoryStream> m = CreateMemoryStream(4);
  EXPECT_EQ(m->Write("abcdef", 6), 4);
  EXPECT_EQ(m->Size(), 4);
  EXPECT_EQ(m->Seek(-5), 0);
  EXPECT_EQ(m->ReadString(10), "abcd");
  // Seeking is limited by the capacity, while reading stops at the bytes written, as the lines
  // after Clear show.
  EXPECT_EQ(m->Seek(14), 4);
  m->Clear();
  EXPECT_EQ(m->Write("xy", 2), 2);
  EXPECT_EQ(m->Seek(3), 3);  // between FSize and the capacity
  char c;
  EXPECT_EQ(m->Read(&c, 1), 0);
  EXPECT_TRUE(m->Eof());
}

TEST(MemoryStream, ClosedStreamTransfersNothing) {
  Ref<TMemoryStream> m = CreateMemoryStream(8);
  m->Write("abc", 3);
  m->Close();
  char buf[4];
  EXPECT_EQ(m->Read(buf, 4), 0);
  EXPECT_EQ(m->Write("abc", 3), 0);
  EXPECT_EQ(m->Seek(2), -1);
  EXPECT_TRUE(m->Eof());
}

class SubStreamTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Each byte equals its own offset, so a misplaced read shows where it came from.
    for (int i = 0; i < 200; ++i) bytes += static_cast<char>(i);
    test::WriteFileBytes(dir / "base.bin", bytes);
  }
  test::TTempDir dir;
  std::string bytes;
};

TEST_F(SubStreamTest, WindowClampsAndReadsItsOwnBytes) {
  Ref<TSubStream> w = CreateSubStream(dir / "base.bin", 100, 10);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Seek(4), 4);
  // Position 4 of the window is offset 104 in the file, and 10 - 4 = 6 bytes are left of the 100
  // asked for.
  EXPECT_EQ(w->ReadString(100), bytes.substr(104, 6));
  EXPECT_TRUE(w->Eof());
  EXPECT_EQ(w->Seek(20), 10);
  w->Seek(2);
  EXPECT_EQ(w->SkipBytes(3), 5);
  EXPECT_EQ(w->Write("zz", 2), 0);
  EXPECT_FALSE(CreateSubStream(dir / "missing", 0, 1));
}

// Each window must keep its own position, or the alternating reads would disturb each other.
TEST_F(SubStreamTest, TwoWindowsReadAlternately) {
  Ref<TSubStream> a = CreateSubStream(dir / "base.bin", 10, 20);
  Ref<TSubStream> b = CreateSubStream(dir / "base.bin", 150, 20);
  std::string ra, rb;
  for (int i = 0; i < 5; ++i) {
    ra += a->ReadString(4);
    rb += b->ReadString(4);
  }
  EXPECT_EQ(ra, bytes.substr(10, 20));
  EXPECT_EQ(rb, bytes.substr(150, 20));
}

TEST_F(SubStreamTest, ClosedWindowTransfersNothing) {
  Ref<TSubStream> w = CreateSubStream(dir / "base.bin", 0, 10);
  w->Close();
  char buf[4];
  EXPECT_EQ(w->Read(buf, 4), 0);
  EXPECT_TRUE(w->Eof());
}

}  // namespace
}  // namespace mx
