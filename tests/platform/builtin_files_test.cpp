/*
 * Checks that bytes registered under a name open as a stream through the incbin:: prefix, ignore
 * writes, and can be replaced for later opens.
 */
#include "platform/builtin_files.h"

#include <gtest/gtest.h>

namespace mx {
namespace {

TEST(BuiltinFiles, OpenByPrefixReadSeekAndReplace) {
  RegisterBuiltinFile("incbin/test.bin", "abcdef");
  Ref<TStream> in = ReadStream("incbin::incbin/test.bin");
  ASSERT_TRUE(in);
  EXPECT_EQ(in->Size(), 6);
  EXPECT_EQ(in->ReadString(4), "abcd");
  // Seeking past the end stops at the size, where ReadByte gives 0.
  EXPECT_EQ(in->Seek(99), 6);
  EXPECT_TRUE(in->Eof());
  EXPECT_EQ(in->ReadByte(), 0);
  EXPECT_EQ(in->Write("x", 1), 0);

  // An open stream keeps the bytes it was opened on.
  in->Seek(0);
  RegisterBuiltinFile("incbin/test.bin", "XY");
  EXPECT_EQ(in->ReadString(6), "abcdef");
  std::string now;
  ASSERT_TRUE(LoadBytes("incbin::incbin/test.bin", now));
  EXPECT_EQ(now, "XY");
}

TEST(BuiltinFiles, UnknownNamesAndPlainPathsOpenNothing) {
  EXPECT_FALSE(ReadStream("incbin::incbin/none.png"));
  // Opening needs the prefix while the lookup takes the bare name, so each gets the wrong form
  // here.
  EXPECT_FALSE(OpenBuiltinFile("incbin/test.bin"));
  EXPECT_FALSE(FindBuiltinFile("incbin::incbin/test.bin"));
}

}  // namespace
}  // namespace mx
