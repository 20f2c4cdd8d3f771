/*
 * Handles Latin-1 text one byte at a time: trimming, case, searching, numbers and the conversion
 * to and from UTF-8. Case and number rules are fixed here, so the program's locale does not change
 * them. Number parsing is lenient: it skips leading blanks, stops at the first character that does
 * not fit and gives 0 when no digit was found. The float and double texts both come from FormatG
 * and differ only in precision.
 */
#include "platform/text.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace mx {

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return std::string(s.substr(b, e - b));
}

char UpperChar(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // Small accented letters lie 32 above their capitals. 0xF7 is the division sign, and 0xDF and
  // 0xFF have no capital in Latin-1, so these three stay unchanged.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  return c;
}

char LowerChar(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  return c;
}

std::string Upper(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = UpperChar(c);
  return r;
}

std::string Lower(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = LowerChar(c);
  return r;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  return true;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool EndsWith(std::string_view s, std::string_view suffix) {
  // The size test must come first, since the unsigned subtraction would wrap for a suffix longer
  // than s.
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
  // An empty pattern is found at every position without moving i forward, so the loop would never
  // end.
  if (from.empty()) return std::string(s);
  std::string r;
  size_t i = 0;
  // The search resumes behind the match in the source, so inserted text is not searched again:
  // "aaa" with "aa" replaced by "b" gives "ba".
  for (size_t j; (j = s.find(from, i)) != std::string_view::npos; i = j + from.size()) {
    r.append(s.substr(i, j - i));
    r.append(to);
  }
  r.append(s.substr(i));
  return r;
}

int64_t TextToLong(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32) ++i;
  bool negative = false;
  // The sign stands before the base mark: "-$1F" gives -31, but "$-1F" gives 0.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') base = 16, ++i;
  else if (i < s.size() && s[i] == '%') base = 2, ++i;
  uint64_t v = 0;  // unsigned so that overflow wraps instead of being undefined
  for (; i < s.size(); ++i) {
    int d;
    char c = s[i];
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    // A digit too large for the base ends the number: "12F" gives 12 and "%102" gives 2.
    if (d >= base) break;
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
  }
  return static_cast<int64_t>(negative ? 0 - v : v);
}

// Keeps the low 32 bits, so "$FFFFFFFF" gives -1 and "4294967297" gives 1.
int32_t TextToInt(std::string_view s) { return static_cast<int32_t>(static_cast<uint32_t>(TextToLong(s))); }

double TextToDouble(std::string_view s) {
  // The C library's reading, pinned to the "C" locale whatever the program's locale is.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  // strtod_l needs a terminating zero, which a string_view does not promise.
  std::string text(s);
  return strtod_l(text.c_str(), nullptr, c_locale);
}

float TextToFloat(std::string_view s) { return static_cast<float>(TextToDouble(s)); }

std::string FormatG(double v, int precision) {
  if (precision < 1) precision = 1;
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buf[512];
  // The exponent of the e-style form decides between fixed and e-style, as in C.
  auto sci = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision - 1);
  std::string_view sv(buf, static_cast<size_t>(sci.ptr - buf));
  // Read from the rounded text, so rounding up counts: 999999999.9 at precision 9 becomes
  // 1.00000000e+09 and takes the e-style.
  int exponent = std::atoi(std::string(sv.substr(sv.find('e') + 1)).c_str());
  std::string out;
  if (exponent < -4 || exponent >= precision) {
    out.assign(sv);
    if (precision == 1) out.insert(out.find('e'), ".");
    return out;
  }
  // Precision counts significant digits: at 9, 123.5 has exponent 2 and gets 6 decimals,
  // "123.500000". Trailing zeros stay.
  auto fix = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision - 1 - exponent);
  out.assign(buf, static_cast<size_t>(fix.ptr - buf));
  // With no decimals left the point is still added, so 123456789 at precision 9 gives
  // "123456789.".
  if (out.find('.') == std::string::npos) out += '.';
  return out;
}

// 9 digits for a float and 17 for a double are enough to read the same value back.
std::string FloatToText(float v) { return FormatG(static_cast<double>(v), 9); }
std::string DoubleToText(double v) { return FormatG(v, 17); }

std::string IntToText(int64_t v) { return std::to_string(v); }

std::string Hex8(uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}

std::string Latin1ToUtf8(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (unsigned char c : s) {
    if (c < 0x80) {
      r += static_cast<char>(c);
    } else {
      // Two bytes hold any Latin-1 character from 0x80 up: 0xE9 becomes C3 A9.
      r += static_cast<char>(0xC0 | (c >> 6));
      r += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return r;
}

std::string Utf8ToLatin1(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int len = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (len > 1 && i + len <= s.size()) {
      // The mask strips the length bits of the first byte, leaving 5, 4 or 3 value bits for
      // lengths 2, 3 and 4.
      uint32_t cp = c & (0x7F >> len);
      bool ok = true;
      for (int k = 1; k < len; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) ok = false;
        cp = (cp << 6) | (cc & 0x3F);
      }
      if (ok) {
        // Only the low byte of the code point is kept: U+00E9 becomes 0xE9, and U+20AC becomes
        // 0xAC.
        r += static_cast<char>(cp & 0xFF);
        i += len;
        continue;
      }
    }
    // ASCII, and a byte that starts no complete sequence, is copied unchanged; reading resumes at
    // the very next byte.
    r += static_cast<char>(c);
    ++i;
  }
  return r;
}

}  // namespace mx
