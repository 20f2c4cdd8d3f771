// Any bytes as a tileset file: the reader must refuse or take them without crashing, hanging or
// allocating beyond what the file holds, and what it took must stay safe to query and write.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/builtin_files.h"
#include "platform/system.h"
#include "world/tileset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mx;
  SetMessageBoxHandler(TMessageBoxHandler{[](const std::string&) {}, [](const std::string&) { return 0; }});
  static const std::string saved = "/tmp/marnovex-fuzz-tileset-" + std::to_string(getpid()) + ".til";
  // The input is served as a built-in file, so no disk is needed to read it.
  RegisterBuiltinFile("fuzz.til", std::string(reinterpret_cast<const char*>(data), size));
  Ref<TTileSet> set = New<TTileSet>();
  set->LoadTileset("incbin::fuzz.til", 1);
  set->TileCells = 1 << 20;
  for (int tick = 0; tick < 3; ++tick) set->Animate();
  for (int32_t n = -1; n <= set->MaxTile + 1 && n < 4096; ++n) {
    set->GetImageIndex(n);
    set->GetToggledTile(n);
    set->GetCollisionInfo(n);
  }
  if (set->MaxTile < 4096 && set->SaveTileset(saved)) std::remove(saved.c_str());
  return 0;
}
