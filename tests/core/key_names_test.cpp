/*
 * Checks the table that gives each key code from 0 to 255 a display name. The expected map holds
 * only the codes with a name of their own, and the others must read KEY_ and their number. Names
 * beyond ASCII are single Latin-1 bytes, and they are also sent through TIniParser to show that
 * saving and loading keeps them.
 */
#include "core/key_names.h"

#include <gtest/gtest.h>

#include <map>

#include "core/ini_parser.h"
#include "support/test_support.h"

namespace mx {
namespace {

// The umlauts are written as byte escapes, so the encoding of the source file cannot change what
// is compared.
std::map<int, std::string> ExpectedNames() {
  std::map<int, std::string> expected = {
      {0, "None"},     {8, "Backspace"}, {9, "Tab"},       {13, "Enter"},    {20, "Caps"},
      {27, "ESC"},     {32, "Space"},    {33, "PgUp"},     {34, "PgDn"},     {35, "End"},
      {36, "Home"},    {37, "Left"},     {38, "Up"},       {39, "Right"},    {40, "Down"},
      {45, "Ins"},     {46, "Del"},      {96, "Num 0"},    {97, "Num 1"},    {98, "Num 2"},
      {99, "Num 3"},   {100, "Num 4"},   {101, "Num 5"},   {102, "Num 6"},   {103, "Num 7"},
      {104, "Num 8"},  {105, "Num 9"},   {106, "Num *"},   {107, "Num +"},   {109, "Num -"},
      {110, "Num ,"},  {111, "Num /"},   {112, "F1"},      {113, "F2"},      {114, "F3"},
      {115, "F4"},     {116, "F5"},      {117, "F6"},      {118, "F7"},      {119, "F8"},
      {120, "F9"},     {121, "F10"},     {122, "F11"},     {123, "F12"},     {160, "L Shift"},
      {161, "R Shift"}, {162, "L Ctrl"}, {163, "R Ctrl"},  {164, "L Alt"},   {165, "R Alt"},
      {186, "\xDC"},   {187, "+"},       {188, ","},       {189, "-"},       {190, "."},
      {191, "#"},      {192, "\xD6"},    {219, "\xDF"},    {220, "^"},       {221, "\xB4"},
      {222, "\xC4"},
  };
  // Digits and letters use their ASCII codes: 0 is at 48 and A at 65, so C with index 2 lands at
  // 67.
  const std::string digits = "0123456789", letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (size_t i = 0; i < digits.size(); ++i) expected[48 + int(i)] = digits.substr(i, 1);
  for (size_t i = 0; i < letters.size(); ++i) expected[65 + int(i)] = letters.substr(i, 1);
  return expected;
}

TEST(KeyNames, EveryCodeHasItsNameOrTheNumberedDefault) {
  const auto names = BuildKeyNames();
  // This has to stop the test, because the loop below reads up to index 255.
  ASSERT_EQ(names.size(), 256u);
  const auto expected = ExpectedNames();
  for (int code = 0; code < 256; ++code) {
    auto it = expected.find(code);
    EXPECT_EQ(names[code], it != expected.end() ? it->second : "KEY_" + std::to_string(code)) << code;
  }
  // The keypad separator and code 12 have no name of their own.
  EXPECT_EQ(names[108], "KEY_108");
  EXPECT_EQ(names[12], "KEY_12");
  EXPECT_EQ(names[255], "KEY_255");
}

TEST(KeyNames, EachCallGivesAFreshTable) {
  auto first = BuildKeyNames();
  // A caller may rename keys in its own table without changing what the next call returns.
  first[32] = "Leer";
  EXPECT_EQ(BuildKeyNames()[32], "Space");
}

TEST(KeyNames, UmlautNamesAreSingleLatin1BytesAndSurviveAnIniFile) {
  const auto names = BuildKeyNames();
  ASSERT_EQ(names[186].size(), 1u);
  // char can be signed, and 0xDC would then compare as -36.
  EXPECT_EQ(static_cast<unsigned char>(names[186][0]), 0xDCu);
  test::TTempDir dir;
  TIniParser out;
  out.Init();
  // These five are the names outside ASCII. In UTF-8 each would take two bytes, which the size
  // check above rules out for the first.
  for (int code : {186, 192, 219, 221, 222}) out.SetString("keys", "keys[" + std::to_string(code) + "]", names[code]);
  ASSERT_TRUE(out.SaveIniFile(dir / "keys.ini"));
  // A second parser makes sure the names come from the file and not from memory.
  TIniParser in;
  in.LoadIniFile(dir / "keys.ini", 1);
  for (int code : {186, 192, 219, 221, 222})
    EXPECT_EQ(in.GetString("keys", "keys[" + std::to_string(code) + "]", ""), names[code]) << code;
}

}  // namespace
}  // namespace mx
