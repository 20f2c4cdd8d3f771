// INI text from any source: every line shape must parse without fault, and every value must
// read back through the typed getters.
#include <cstdint>
#include <cstring>

#include "core/ini_parser.h"
#include "core/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto text = mx::New<mx::TMemoryStream>(static_cast<int32_t>(size));
  text->Write(data, static_cast<int64_t>(size));
  text->Seek(0);
  mx::TIniParser ini;
  ini.LoadIniFile(text, 1);
  mx::TIniParser merged;
  merged.Init();
  merged.Merge(&ini);
  if (!ini.Sections()) return 0;
  for (const auto& [section, keys] : *ini.Sections()) {
    for (const auto& [key, value] : keys) {
      merged.GetInt(section, key, 0);
      merged.GetLong(section, key, 0);
      merged.GetFloat(section, key, 0);
      merged.GetDouble(section, key, 0);
      if (merged.GetString(section, key, "") != value) __builtin_trap();
    }
  }
  return 0;
}
