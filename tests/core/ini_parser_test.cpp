/*
 * Checks how ini text turns into sections and keys, and how it is written back. The tests fill a
 * parser from files in a temporary folder, from a stream, or through Init and the setters. They
 * then read it through the typed getters or compare the saved bytes. A parser that has loaded
 * nothing gets Init first, before a setter or getter touches it.
 */
#include "core/ini_parser.h"

#include <gtest/gtest.h>

#include <clocale>

#include "support/test_support.h"

namespace mx {
namespace {

using test::ReadFileBytes;
using test::TTempDir;
using test::WriteFileBytes;

TEST(IniParser, SectionsAndKeysIgnoreCaseAndMalformedLinesAreSkipped) {
  TTempDir dir;
  WriteFileBytes(dir / "a.ini",
                 "early = 1\n[Sound]\nVolume=5\nno equals sign\n[SOUND]\nvolume = 7\n; c = 3\n"
                 "#hash = yes\n=empty key\nlist[2] = two ; not a comment\n[ other ] trailing\nx=\n"
                 "[broken\ny = 2\n[  ]\nlost = 1\n[emptysection]\n");
  TIniParser ini;
  ini.LoadIniFile(dir / "a.ini", 1);
  EXPECT_EQ(ini.GetInt("sound", "VOLUME", 0), 7);
  EXPECT_EQ(ini.GetString("Sound", "#HASH", ""), "yes");
  EXPECT_EQ(ini.GetString("sound", "", "-"), "empty key");
  EXPECT_EQ(ini.GetString("sound", "LIST[2]", ""), "two ; not a comment");
  EXPECT_FALSE(ini.KeyExists("sound", "c"));
  // A key above the first header belongs to no section, so it must not slip into the one that
  // follows.
  EXPECT_FALSE(ini.KeyExists("sound", "early"));
  EXPECT_FALSE(ini.KeyExists("sound", "no equals sign"));
  // A header without "]" keeps the current section.
  EXPECT_EQ(ini.GetInt("other", "y", 0), 2);
  EXPECT_EQ(ini.GetString("other", "x", "def"), "");
  // An empty value is a present key for GetString, which returns it as it is, but GetInt treats it
  // like a missing one and hands out the default 9.
  EXPECT_EQ(ini.GetInt("other", "x", 9), 9);
  EXPECT_FALSE(ini.KeyExists("other", "lost"));
  EXPECT_FALSE(ini.SectionExists("emptysection"));
  // Only sound and other count: a header without keys, the blank header and the text before the
  // first header add no section.
  EXPECT_EQ(ini.Sections()->size(), 2u);
}

TEST(IniParser, TypedGetters) {
  TIniParser ini;
  ini.Init();
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {{"12abc", 12}, {"abc", 0}, {"$1F", 31}, {"%101", 5}, {"-7", -7}, {"", 99}};
  // $ marks hexadecimal, so $1F is 16 + 15 = 31, and % marks binary. Reading stops at the first
  // character that does not fit, and text without digits gives 0; the default 99 is only for the
  // empty text.
  for (const auto& c : cases) {
    ini.SetString("n", "k", c.text);
    EXPECT_EQ(ini.GetInt("n", "k", 99), c.value) << c.text;
  }
  // The number is above 4294967295, so a getter that went through 32 bits would lose its upper
  // part.
  ini.SetString("n", "big", "5000000000");
  EXPECT_EQ(ini.GetLong("n", "big", 0), 5000000000LL);
  ini.SetString("n", "f", "0.5x");
  EXPECT_EQ(ini.GetFloat("n", "f", 1.0f), 0.5f);
  EXPECT_EQ(ini.GetDouble("n", "missing", 2.5), 2.5);
}

TEST(IniParser, FloatTextIsLocaleFree) {
  ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8")) << "tools/setup.sh generates the locale";
  TIniParser ini;
  ini.Init();
  ini.SetFloat("s", "a", 0.2f);
  ini.SetFloat("s", "b", 5.0f);
  // Nine significant digits are enough to get the same float back. The German locale would put a
  // comma where the point is.
  EXPECT_EQ(ini.GetString("s", "a", ""), "0.200000003");
  EXPECT_EQ(ini.GetString("s", "b", ""), "5.00000000");
  EXPECT_EQ(ini.GetFloat("s", "a", 0), 0.2f);
  // The locale belongs to the whole process, so tests that run later would inherit it.
  std::setlocale(LC_ALL, "C");
}

TEST(IniParser, WriterPadsSortsAndStoresHandedOutDefaults) {
  TTempDir dir;
  TIniParser ini;
  // With _add set, asking for a missing key stores the default that was handed out, so width
  // reaches the file without a setter call.
  ini._add = 1;
  ini.Init();
  EXPECT_EQ(ini.GetInt("graphics", "width", 640), 640);
  EXPECT_TRUE(ini.SaveIniFile(dir / "one.ini"));
  EXPECT_EQ(ReadFileBytes(dir / "one.ini"), "[GRAPHICS]\r\nWIDTH = 640\r\n\r\n");
  EXPECT_FALSE(ini.SaveIniFile(dir / "no/such/folder.ini"));

  ini.SetInt("graphics", "keep aspect ratio", 1);
  ini.SetString("audio", "name", "two\r\nlines");
  EXPECT_EQ(ini.GetString("audio", "device", "pad "), "pad ");
  ini.SaveIniFile(dir / "two.ini");
  // Names come out in upper case and sorted, padded to the longest key of their own section: WIDTH
  // is filled up to the 17 characters of KEEP ASPECT RATIO, NAME only to the 6 of DEVICE. CR and
  // LF each become a blank, which keeps a value on one line.
  EXPECT_EQ(ReadFileBytes(dir / "two.ini"),
            "[AUDIO]\r\nDEVICE = pad \r\nNAME   = two  lines\r\n\r\n"
            "[GRAPHICS]\r\nKEEP ASPECT RATIO = 1\r\nWIDTH             = 640\r\n\r\n");
}

TEST(IniParser, LayeringAndMerge) {
  TTempDir dir;
  WriteFileBytes(dir / "a.ini", "[s]\nonly_a = 1\nboth = a\n");
  WriteFileBytes(dir / "b.ini", "[S]\nBOTH = b\nonly_b = 2\n");
  TIniParser ini;
  ini.LoadIniFile(dir / "a.ini", 0);  // no map yet: clear anyway
  // With 0 the second file is laid over the first: only_a stays and both takes the later value.
  ini.LoadIniFile(dir / "b.ini", 0);
  EXPECT_EQ(ini.GetString("s", "only_a", ""), "1");
  EXPECT_EQ(ini.GetString("s", "both", ""), "b");
  EXPECT_EQ(ini.GetString("s", "only_b", ""), "2");
  // With 1 the old content goes even though there is no file to replace it.
  ini.LoadIniFile(dir / "missing.ini", 1);
  EXPECT_FALSE(ini.SectionExists("s"));

  TIniParser a, b;
  a.LoadIniFile(dir / "a.ini", 1);
  b.LoadIniFile(dir / "b.ini", 1);
  a.Merge(&b);
  a.Merge(nullptr);
  EXPECT_EQ(a.GetString("s", "both", ""), "b");
  EXPECT_EQ(a.GetString("s", "only_a", ""), "1");
}

TEST(IniParser, StreamSourceStaysOpen) {
  TTempDir dir;
  WriteFileBytes(dir / "a.ini", "[s]\nk = v\n");
  Ref<TStream> s = ReadStream(dir / "a.ini");
  TIniParser ini;
  ini.LoadIniFile(s, 1);
  EXPECT_EQ(ini.GetString("s", "k", ""), "v");
  // The caller still owns the stream after loading and can rewind and read it again.
  s->Seek(0);
  EXPECT_EQ(s->ReadLine(), "[s]");
}

}  // namespace
}  // namespace mx
