#pragma once
// Text inside the program is Latin-1 bytes in std::string; UTF-8 appears only at the OS edge.
#include <cstdint>
#include <string>
#include <string_view>

namespace mx {

// Removes characters with codes 0 to 32 at both ends.
std::string Trim(std::string_view s);
// Case change of a-z and the Latin-1 letters only (ß, ÿ and µ stay as they are).
char UpperChar(char c);
char LowerChar(char c);
std::string Upper(std::string_view s);
std::string Lower(std::string_view s);
bool SameText(std::string_view a, std::string_view b);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
std::string Replace(std::string_view s, std::string_view from, std::string_view to);

// Leading blanks and one sign skipped, "$" hex, "%" binary, stop at the first non-digit,
// 0 without digits. Accumulates in 64 bits; TextToInt keeps the low 32.
int64_t TextToLong(std::string_view s);
int32_t TextToInt(std::string_view s);
// Decimal reading as the C library does it in the "C" locale; 0 when nothing can be read.
double TextToDouble(std::string_view s);
float TextToFloat(std::string_view s);

// "%#.9g" and "%#.17g" without any locale.
std::string FloatToText(float v);
std::string DoubleToText(double v);
// "%#.*g" for any precision, locale-free.
std::string FormatG(double v, int precision);
std::string IntToText(int64_t v);
// Eight upper-case hexadecimal digits.
std::string Hex8(uint32_t v);

std::string Latin1ToUtf8(std::string_view s);
// Each code point is taken modulo 256; invalid UTF-8 bytes are kept as Latin-1.
std::string Utf8ToLatin1(std::string_view s);

}  // namespace mx
