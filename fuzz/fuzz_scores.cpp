// Any bytes as "scores.dat": the reader must never crash, hang or allocate beyond the input.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/high_scores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mx;
  // The reader takes a path, so each input passes through a file of this process.
  static const std::string path = "/tmp/marnovex-fuzz-scores-" + std::to_string(getpid()) + ".dat";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  Ref<THighScoreList> list = New<THighScoreList>();
  list->ModesUnlocked = {1};
  list->LoadFromFile(path);
  std::remove(path.c_str());
  for (const auto& e : list->Entries)
    if (!e) std::abort();
  return 0;
}
