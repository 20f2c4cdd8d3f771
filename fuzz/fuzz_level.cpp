// Any bytes as a level file and as the short form of save games: the reader must refuse or take
// them without crashing, hanging or allocating beyond what the file can hold, and a level it took
// must write and read back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/builtin_files.h"
#include "platform/system.h"
#include "world/level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mx;
  SetMessageBoxHandler(TMessageBoxHandler{[](const std::string&) {}, [](const std::string&) { return 0; }});
  static const std::string saved = "/tmp/marnovex-fuzz-level-" + std::to_string(getpid()) + ".map";
  // The input is served as a built-in file, so no disk is needed to read it.
  RegisterBuiltinFile("fuzz.map", std::string(reinterpret_cast<const char*>(data), size));

  Ref<TLevel> shortForm = TLevel::Create();
  shortForm->ReadLevelEx(OpenBuiltinFile("incbin::fuzz.map"));

  Ref<TLevel> level = TLevel::Create();
  if (!level->LoadLevel("incbin::fuzz.map", 1, 1)) return 0;
  if (static_cast<int64_t>(level->MapWidth) * level->MapHeight > 65536) return 0;
  if (!level->SaveLevel(saved, ALL_LAYERS, 1)) return 0;
  Ref<TLevel> back = TLevel::Create();
  const bool reread = back->LoadLevel(saved, 1, 1);
  std::remove(saved.c_str());
  if (!reread || back->ActorList.size() != level->ActorList.size() || back->LevelMap.Cells != level->LevelMap.Cells)
    std::abort();
  return 0;
}
