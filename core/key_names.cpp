/*
 * Builds the key name table in layers. A numbered placeholder goes into each slot first, and the
 * special keys, digits, letters and function keys then overwrite theirs, so the placeholder loop
 * has to run first.
 */
#include "core/key_names.h"

#include <utility>

namespace mx {

std::vector<std::string> BuildKeyNames() {
  std::vector<std::string> names(KEY_CODE_COUNT);
  for (int code = 0; code < KEY_CODE_COUNT; ++code) names[code] = "KEY_" + std::to_string(code);

  // Letters outside ASCII are single Latin-1 bytes, not UTF-8. The codes index the table
  // unchecked, so they must stay below KEY_CODE_COUNT.
  static const std::pair<int, const char*> kNamed[] = {
      {0, "None"},       {8, "Backspace"},  {9, "Tab"},        {13, "Enter"},     {20, "Caps"},
      {27, "ESC"},       {32, "Space"},     {33, "PgUp"},      {34, "PgDn"},      {35, "End"},
      {36, "Home"},      {37, "Left"},      {38, "Up"},        {39, "Right"},     {40, "Down"},
      {45, "Ins"},       {46, "Del"},       {106, "Num *"},    {107, "Num +"},    {109, "Num -"},
      {110, "Num ,"},    {111, "Num /"},    {160, "L Shift"},  {161, "R Shift"},  {162, "L Ctrl"},
      {163, "R Ctrl"},   {164, "L Alt"},    {165, "R Alt"},    {186, "\xDC"},     {187, "+"},
      {188, ","},        {189, "-"},        {190, "."},        {191, "#"},        {192, "\xD6"},
      {219, "\xDF"},     {220, "^"},        {221, "\xB4"},     {222, "\xC4"},
  };
  for (const auto& [code, name] : kNamed) names[code] = name;

  for (int i = 0; i < 10; ++i) {
    // i = 7 puts "7" at code 55 and "Num 7" at code 103.
    names[48 + i] = std::string(1, static_cast<char>('0' + i));
    names[96 + i] = "Num " + std::to_string(i);
  }
  for (int i = 0; i < 26; ++i) names[65 + i] = std::string(1, static_cast<char>('A' + i));
  for (int i = 0; i < 12; ++i) names[112 + i] = "F" + std::to_string(i + 1);
  return names;
}

}  // namespace mx
