#pragma once
// An INI file in memory: sections and keys matched without regard to case, text values with
// typed getters that take a default.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/object.h"
#include "platform/stream.h"

namespace mx {

class TIniParser : public TObject {
public:
  using TKeyMap = std::map<std::string, std::string>;
  using TSectionMap = std::map<std::string, TKeyMap>;

  // When 1, a getter that hands out its default for a missing key also stores it.
  uint8_t _add = 0;

  void Init();
  void SetIniValue(const std::string& section, const std::string& key, const std::string& value);
  std::string GetIniValue(const std::string& section, const std::string& key, const std::string& def) const;
  void LoadIniFile(const TStreamSource& source, uint8_t clear);
  // Written atomically; false when the file could not be written.
  bool SaveIniFile(const std::string& path) const;
  void Merge(const TIniParser* other);
  uint8_t SectionExists(const std::string& section) const;
  uint8_t KeyExists(const std::string& section, const std::string& key) const;

  std::string GetString(const std::string& section, const std::string& key, const std::string& def);
  void SetString(const std::string& section, const std::string& key, const std::string& value);
  int32_t GetInt(const std::string& section, const std::string& key, int32_t def);
  void SetInt(const std::string& section, const std::string& key, int32_t value);
  int64_t GetLong(const std::string& section, const std::string& key, int64_t def);
  void SetLong(const std::string& section, const std::string& key, int64_t value);
  float GetFloat(const std::string& section, const std::string& key, float def);
  void SetFloat(const std::string& section, const std::string& key, float value);
  double GetDouble(const std::string& section, const std::string& key, double def);
  void SetDouble(const std::string& section, const std::string& key, double value);

  // Null until Init or the first load.
  const TSectionMap* Sections() const { return SectionMap.get(); }

private:
  // Empty or missing values give "" and, with _add, store the given default text.
  std::string _NumberText(const std::string& section, const std::string& key, const std::string& defText);
  std::unique_ptr<TSectionMap> SectionMap;
};

}  // namespace mx
