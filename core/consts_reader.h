#pragma once
// The reading helpers of the game constants: each read takes the field's present value as its
// default, and the values later code divides by or sizes tables with are bounded here.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/global_consts.h"
#include "core/ini_parser.h"
#include "platform/system.h"
#include "platform/text.h"

namespace mx {

// Start-up runs before the log is open, so warnings go to standard error.
class TConstsReader {
public:
  explicit TConstsReader(TIniParser& ini) : _Ini(ini) {}

  // A key of a numbered list: name[i].
  static std::string Indexed(const std::string& name, int32_t i) { return name + "[" + IntToText(i) + "]"; }

  void Section(const char* name) { _Section = name; }
  // Each read takes the field's present value as its default.
  void Text(const std::string& key, std::string& field) const { field = _Ini.GetString(_Section, key, field); }
  void Int(const std::string& key, int32_t& field) const { field = _Ini.GetInt(_Section, key, field); }
  void Byte(const std::string& key, uint8_t& field) const {
    field = static_cast<uint8_t>(_Ini.GetInt(_Section, key, field));
  }
  void Float(const std::string& key, float& field) const { field = _Ini.GetFloat(_Section, key, field); }

  // Values that later code divides by or counts down with: below 1 the default stays.
  void Divisor(const std::string& key, int32_t& field) const {
    const int32_t def = field;
    Int(key, field);
    if (field < 1) field = _Refuse(key, "must be at least 1", def);
  }
  void Divisor(const std::string& key, uint8_t& field) const {
    const uint8_t def = field;
    Byte(key, field);
    if (field < 1) field = static_cast<uint8_t>(_Refuse(key, "must be between 1 and 255", def));
  }
  void Divisor(const std::string& key, float& field) const {
    const float def = field;
    Float(key, field);
    if (!std::isfinite(field) || field < 1.0f) {
      _Warn(key, "must be at least 1", FloatToText(def));
      field = def;
    }
  }

  // An integer cut to max, with a warning.
  int32_t Limited(const std::string& key, int32_t def, int32_t max) const {
    const int32_t v = _Ini.GetInt(_Section, key, def);
    return v <= max ? v : _Refuse(key, "is more than " + IntToText(max), max);
  }
  // The length of a table: negative counts as none.
  int32_t Count(const std::string& key, int32_t def) const {
    return std::max(0, Limited(key, def, TGlobalConsts::MAX_TABLE_COUNT));
  }

private:
  int32_t _Refuse(const std::string& key, const std::string& why, int32_t used) const {
    _Warn(key, why, IntToText(used));
    return used;
  }
  void _Warn(const std::string& key, const std::string& why, const std::string& used) const {
    StdErr("GlobalConsts WARNING: \"" + key + "\" = \"" + _Ini.GetIniValue(_Section, key, "") + "\" in [" +
           _Section + "] " + why + ", using " + used + " instead!\n");
  }

  TIniParser& _Ini;
  std::string _Section;
};

}  // namespace mx
