/*
 * Pins down the text helpers: number parsing, number formatting, Latin-1 case rules and conversion
 * to and from UTF-8. Strings are Latin-1 bytes, hence the hex escapes in the literals. Parsing
 * takes the longest valid start and gives zero when there is none.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>

namespace mx {
namespace {

TEST(Text, TextToNumberFollowsTheEngineRule) {
  // "$" starts a hexadecimal number and "%" a binary one, after blanks and a sign. Reading stops
  // at the first unfit character, so "%102" is binary 10, which is 2, and "0x10" is 0.
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {
      {"12abc", 12}, {"abc", 0}, {"$1F", 31}, {"%101", 5}, {"-7", -7}, {"  +42", 42},
      {"\t-$ff", -255}, {"", 0}, {"-", 0}, {"$", 0}, {"%102", 2}, {"0x10", 0}, {" 3 4", 3},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToLong(c.text), c.value) << c.text;
  // Overflow keeps the low 32 bits instead of being undefined.
  EXPECT_EQ(TextToInt("4294967297"), 1);
  // 2147483648 is 2^31, whose low 32 bits read as the smallest int.
  EXPECT_EQ(TextToInt("2147483648"), INT32_MIN);
}

TEST(Text, FloatTextMatchesTheCFormatsUnderAnyLocale) {
  // A German locale prints commas through printf; ours must not.
  ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8")) << "tools/setup.sh generates the locale";
  // Proves that the locale really changes printf; without this the checks below could pass for
  // nothing.
  char comma[8];
  std::snprintf(comma, sizeof comma, "%.1f", 0.5);
  ASSERT_STREQ(comma, "0,5");
  EXPECT_EQ(FloatToText(0.2f), "0.200000003");
  EXPECT_EQ(FloatToText(5.0f), "5.00000000");
  EXPECT_EQ(FloatToText(10.0f), "10.0000000");
  EXPECT_EQ(FloatToText(320.0f), "320.000000");
  EXPECT_EQ(FloatToText(0.0f), "0.00000000");
  EXPECT_EQ(FloatToText(-1.5f), "-1.50000000");
  EXPECT_EQ(FloatToText(1e20f), "1.00000002e+20");
  EXPECT_EQ(FloatToText(0.001f), "0.00100000005");
  // The stored float lies just below 0.0001, so its exponent is -5 and the text turns scientific,
  // while 0.001 stays in fixed form.
  EXPECT_EQ(FloatToText(0.0001f), "9.99999975e-05");
  EXPECT_EQ(FloatToText(0.00001f), "9.99999975e-06");
  EXPECT_EQ(DoubleToText(0.2), "0.20000000000000001");
  EXPECT_EQ(DoubleToText(1.0), "1.0000000000000000");
  // Rounding to nine digits carries into a second integer digit, which leaves seven decimals
  // instead of eight.
  EXPECT_EQ(FormatG(9.9999999999, 9), "10.0000000");
  EXPECT_EQ(TextToDouble("0,5"), 0.0);
  EXPECT_FLOAT_EQ(TextToFloat(" 0.200000003"), 0.2f);
  // The locale belongs to the whole process, so it is set back for later tests.
  std::setlocale(LC_ALL, "C");
}

TEST(Text, TextToDoubleReadsLikeTheCLibrary) {
  EXPECT_EQ(TextToDouble("1.5e3xyz"), 1500.0);
  EXPECT_EQ(TextToDouble("-.25"), -0.25);
  EXPECT_EQ(TextToDouble("+3."), 3.0);
  EXPECT_EQ(TextToDouble("abc"), 0.0);
  EXPECT_EQ(TextToDouble("--1"), 0.0);
  EXPECT_EQ(TextToDouble(" \t2.5"), 2.5);
  EXPECT_TRUE(std::isinf(TextToDouble("1e999")));
}

TEST(Text, CaseChangeTouchesOnlyLatin1Letters) {
  EXPECT_EQ(Upper("abz\xE4\xF6\xFC\xE0\xFE"), "ABZ\xC4\xD6\xDC\xC0\xDE");
  // ß, ÿ, µ and the division sign keep their bytes.
  EXPECT_EQ(Upper("\xDF\xFF\xB5\xF7"), "\xDF\xFF\xB5\xF7");
  // \xD7 is the multiplication sign; adding 0x20 as for a letter would turn it into the division
  // sign \xF7.
  EXPECT_EQ(Lower("\xC4Z\xD7"), "\xE4z\xD7");
  EXPECT_TRUE(SameText("Gr\xFC\xDF", "GR\xDC\xDF"));
  EXPECT_EQ(Trim(std::string("\x01 a b\t\r\n", 8)), "a b");
}

TEST(Text, Utf8IsOnlyTheEdge) {
  EXPECT_EQ(Latin1ToUtf8("\xDC"), "\xC3\x9C");
  EXPECT_EQ(Utf8ToLatin1("\xC3\x9C"), "\xDC");
  // A character above 255 keeps its low byte: U+0141 becomes 0x41.
  EXPECT_EQ(Utf8ToLatin1("\xC5\x81"), "A");
  // Bytes that are no UTF-8 stay as they are.
  EXPECT_EQ(Utf8ToLatin1("\xFC" "x"), "\xFCx");
  EXPECT_EQ(Hex8(0xCBF43926), "CBF43926");
}

}  // namespace
}  // namespace mx
