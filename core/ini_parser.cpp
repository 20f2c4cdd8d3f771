/*
 * Holds INI data as a map of sections, each a map of keys to text. SetIniValue and the lookups put
 * names in upper case first, so loading, merging and the typed accessors all meet on the same
 * spelling. The typed setters turn numbers into text and the typed getters turn them back. The map
 * is created on first use, and reading without one behaves like reading an empty file.
 */
#include "core/ini_parser.h"

#include <algorithm>

#include "platform/text.h"

namespace mx {

// Replaces the map, so all earlier values are dropped and a pointer got from Sections() is no
// longer valid.
void TIniParser::Init() { SectionMap = std::make_unique<TSectionMap>(); }

void TIniParser::SetIniValue(const std::string& section, const std::string& key, const std::string& value) {
  if (!SectionMap) Init();
  (*SectionMap)[Upper(section)][Upper(key)] = value;
}

// A key stored with an empty value gives "", not def.
std::string TIniParser::GetIniValue(const std::string& section, const std::string& key, const std::string& def) const {
  if (!SectionMap) return def;
  auto s = SectionMap->find(Upper(section));
  if (s == SectionMap->end()) return def;
  auto k = s->second.find(Upper(key));
  return k == s->second.end() ? def : k->second;
}

void TIniParser::LoadIniFile(const TStreamSource& source, uint8_t clear) {
  // Without a map there is nothing to keep, so one is created. Clearing happens before the file is
  // opened: with clear set, a missing file leaves the parser empty.
  if (!clear && !SectionMap) clear = 1;
  if (clear) Init();
  Ref<TStream> in = ReadStream(source);
  if (!in) return;
  std::string section;
  while (!in->Eof()) {
    std::string line = Trim(in->ReadLine());
    if (line.empty()) continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      // "[ Video ]" has its bracket at 8, so the 7 characters from 1 are cut out and become
      // "VIDEO". Text after the bracket is dropped, and a header without one leaves the previous
      // section in force.
      if (close != std::string::npos) section = Upper(Trim(line.substr(1, close - 1)));
      continue;
    }
    // Keys before the first header are skipped. A semicolon marks a comment only at the start of a
    // line; later in the line it belongs to the value.
    if (line[0] == ';' || section.empty()) continue;
    // The first equals sign splits the line, so "a=b=c" gives key A with value "b=c".
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // A key that occurs twice keeps its last value.
    SetIniValue(section, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
  }
  in->Close();
}

// Sections and keys come out in map order and upper case; comments and the order of a loaded file
// are not kept. Without a map an empty file is written.
bool TIniParser::SaveIniFile(const std::string& path) const {
  Ref<TAtomicFile> out = TAtomicFile::Create(path);
  if (!out) return false;
  if (SectionMap) {
    for (const auto& [name, keys] : *SectionMap) {
      out->WriteLine("[" + name + "]");
      size_t width = 0;
      // The longest key sets the column of the equals signs: beside WIDTH, the key A gets 4 spaces
      // of padding. Loading trims them off again.
      for (const auto& kv : keys) width = std::max(width, kv.first.size());
      for (const auto& [key, value] : keys) {
        // A line break inside a value would split it into lines of its own.
        std::string v = value;
        std::replace(v.begin(), v.end(), '\r', ' ');
        std::replace(v.begin(), v.end(), '\n', ' ');
        out->WriteLine(key + std::string(width - key.size(), ' ') + " = " + v);
      }
      out->WriteLine("");
    }
  }
  return out->Commit();
}

// Values of the other parser win over existing ones; keys it lacks stay as they are.
void TIniParser::Merge(const TIniParser* other) {
  if (!other || !other->SectionMap) return;
  for (const auto& [name, keys] : *other->SectionMap)
    for (const auto& [key, value] : keys) SetIniValue(name, key, value);
}

uint8_t TIniParser::SectionExists(const std::string& section) const {
  return SectionMap && SectionMap->count(Upper(section)) ? 1 : 0;
}

uint8_t TIniParser::KeyExists(const std::string& section, const std::string& key) const {
  if (!SectionMap) return 0;
  auto s = SectionMap->find(Upper(section));
  return s != SectionMap->end() && s->second.count(Upper(key)) ? 1 : 0;
}

std::string TIniParser::GetString(const std::string& section, const std::string& key, const std::string& def) {
  // An existing empty value is returned as it is, whereas the number getters treat it like a
  // missing one.
  if (KeyExists(section, key)) return GetIniValue(section, key, def);
  if (_add) SetIniValue(section, key, def);
  return def;
}

void TIniParser::SetString(const std::string& section, const std::string& key, const std::string& value) {
  SetIniValue(section, key, value);
}

// Returns "" even when it has just stored the default, so the getters return their own def without
// a detour through text.
std::string TIniParser::_NumberText(const std::string& section, const std::string& key, const std::string& defText) {
  std::string v = GetIniValue(section, key, "");
  if (v.empty() && _add) SetIniValue(section, key, defText);
  return v;
}

int32_t TIniParser::GetInt(const std::string& section, const std::string& key, int32_t def) {
  std::string v = _NumberText(section, key, IntToText(def));
  // def stands in for missing or empty text only; anything else goes to TextToInt, number or not.
  return v.empty() ? def : TextToInt(v);
}

void TIniParser::SetInt(const std::string& section, const std::string& key, int32_t value) {
  SetIniValue(section, key, IntToText(value));
}

int64_t TIniParser::GetLong(const std::string& section, const std::string& key, int64_t def) {
  std::string v = _NumberText(section, key, IntToText(def));
  return v.empty() ? def : TextToLong(v);
}

void TIniParser::SetLong(const std::string& section, const std::string& key, int64_t value) {
  SetIniValue(section, key, IntToText(value));
}

float TIniParser::GetFloat(const std::string& section, const std::string& key, float def) {
  // With _add set, the first call returns def itself, later ones what its stored text parses to.
  std::string v = _NumberText(section, key, FloatToText(def));
  return v.empty() ? def : TextToFloat(v);
}

void TIniParser::SetFloat(const std::string& section, const std::string& key, float value) {
  SetIniValue(section, key, FloatToText(value));
}

double TIniParser::GetDouble(const std::string& section, const std::string& key, double def) {
  std::string v = _NumberText(section, key, DoubleToText(def));
  return v.empty() ? def : TextToDouble(v);
}

void TIniParser::SetDouble(const std::string& section, const std::string& key, double value) {
  // GetDouble can give back only as many digits as DoubleToText writes.
  SetIniValue(section, key, DoubleToText(value));
}

}  // namespace mx
