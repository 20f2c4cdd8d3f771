/*
 * Exercises file streams and atomic saves by writing real files in a temporary folder and checking
 * both the raw bytes and what is read back. Handles come from ReadStream and WriteStream, and
 * TBigEndianStream wraps such a handle to change the byte order. Writers are closed before their
 * file is read again. Bad input is expected to give empty handles, false or zero values.
 */
#include "platform/stream.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/files.h"
#include "support/test_support.h"

namespace mx {
namespace {

using test::ReadFileBytes;
using test::TTempDir;
using test::WriteFileBytes;

TEST(Stream, TypedValuesRoundTripInBothByteOrders) {
  TTempDir dir;
  for (bool big : {false, true}) {
    std::string path = dir / (big ? "be.bin" : "le.bin");
    Ref<TStream> out = WriteStream(path);
    if (big) out = New<TBigEndianStream>(out);
    out->WriteByte(0xAB);
    out->WriteShort(0x1234);
    out->WriteInt(-2);
    out->WriteLong(0x0102030405060708LL);
    out->WriteFloat(1.5f);
    out->WriteDouble(-0.25);
    // The prefix takes four bytes and the text five, one per Latin-1 character, so \xE9 counts
    // once.
    out->WriteLenString("h\xE9llo");
    out->Close();
    std::string bytes = ReadFileBytes(path);
    // Offset 1 skips the single byte 0xAB, so these two bytes are the short: 12 34 in big-endian
    // order, 34 12 otherwise.
    EXPECT_EQ(bytes.substr(1, 2), big ? "\x12\x34" : "\x34\x12");
    EXPECT_EQ(bytes.size(), 1u + 2 + 4 + 8 + 4 + 8 + 4 + 5);

    Ref<TStream> in = ReadStream(path);
    if (big) in = New<TBigEndianStream>(in);
    EXPECT_EQ(in->ReadByte(), 0xAB);
    EXPECT_EQ(in->ReadShort(), 0x1234);
    EXPECT_EQ(in->ReadInt(), -2);
    EXPECT_EQ(in->ReadLong(), 0x0102030405060708LL);
    EXPECT_EQ(in->ReadFloat(), 1.5f);
    EXPECT_EQ(in->ReadDouble(), -0.25);
    std::string s;
    EXPECT_TRUE(in->ReadLenString(s));
    EXPECT_EQ(s, "h\xE9llo");
    EXPECT_TRUE(in->Eof());
    // Past the end: zero values, nothing thrown.
    EXPECT_EQ(in->ReadInt(), 0);
    EXPECT_TRUE(in->Eof());
  }
}

TEST(Stream, LenStringRefusesLengthsTheStreamCannotHold) {
  TTempDir dir;
  // The lengths are 0x7FFFFFFF and -1, then 5 with only three bytes following, then a prefix cut
  // off after two bytes. The explicit sizes 7 and 2 keep the zero bytes, which would otherwise end
  // the literal.
  for (const std::string& bytes : {std::string("\xFF\xFF\xFF\x7F" "abc"), std::string("\xFF\xFF\xFF\xFF"),
                                   std::string("\x05\x00\x00\x00" "abc", 7),
                                   std::string("\x05\x00", 2)}) {
    WriteFileBytes(dir / "s.bin", bytes);
    Ref<TStream> in = ReadStream(dir / "s.bin");
    std::string s = "old";
    EXPECT_FALSE(in->ReadLenString(s));
    // A refused read also clears the target, so the old text cannot be mistaken for a result.
    EXPECT_EQ(s, "");
  }
}

TEST(Stream, LinesAreLatin1UpToLfAndWrittenWithCrLf) {
  TTempDir dir;
  // Only LF ends a line. Every CR is dropped, even in mid-line, so "\xDCml\r\rx" reads as
  // "\xDCmlx".
  WriteFileBytes(dir / "t.txt", "one\r\ntwo\n\xDCml\r\rx\nlast");
  Ref<TStream> in = ReadStream(dir / "t.txt");
  std::vector<std::string> lines;
  while (!in->Eof()) lines.push_back(in->ReadLine());
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "\xDCmlx", "last"}));

  Ref<TStream> out = WriteStream(dir / "o.txt");
  out->WriteLine("a");
  out->WriteLine("");
  out->Close();
  EXPECT_EQ(ReadFileBytes(dir / "o.txt"), "a\r\n\r\n");
}

TEST(Stream, SecondHandleSharesTheStreamAndClosingItLeavesItOpen) {
  TTempDir dir;
  WriteFileBytes(dir / "f", "abcdef");
  Ref<TStream> first = ReadStream(dir / "f");
  Ref<TStream> second = ReadStream(first);
  ASSERT_TRUE(second);
  // Both handles share one position: after "ab" is read here, the first handle continues at
  // "cdef".
  EXPECT_EQ(second->ReadString(2), "ab");
  second->Close();
  EXPECT_EQ(first->ReadString(4), "cdef");
}

TEST(Stream, MissingFilesAndFoldersDoNotOpen) {
  TTempDir dir;
  EXPECT_FALSE(ReadStream(dir / "missing"));
  EXPECT_FALSE(ReadStream(dir.Path()));
  EXPECT_FALSE(WriteStream(dir / "no/such/folder/f"));
}

TEST(AtomicFile, CommitReplacesAndDiscardKeepsTheOldFile) {
  TTempDir dir;
  std::string path = dir / "save.dat";
  WriteFileBytes(path, "old");
  {
    Ref<TAtomicFile> f = TAtomicFile::Create(path);
    f->WriteString("half");
    // Dropped without commit: the old file stays and no temporary is left.
  }
  EXPECT_EQ(ReadFileBytes(path), "old");
  EXPECT_EQ(ReadDir(dir.Path()), std::vector<std::string>{"save.dat"});

  EXPECT_TRUE(SaveBytes(path, "new"));
  EXPECT_EQ(ReadFileBytes(path), "new");
  EXPECT_EQ(ReadDir(dir.Path()), std::vector<std::string>{"save.dat"});
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The saved file must be readable by its group too, not just by its owner.
  EXPECT_TRUE(st.st_mode & S_IRGRP);
}

}  // namespace
}  // namespace mx
