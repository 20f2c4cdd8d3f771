// Any bytes as "scores.dat": the reader must never crash, hang or allocate beyond the input.
#include <cstdint>
#include <cstdlib>

#include "core/high_scores.h"
#include "core/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mx;
  if (size > (1u << 20)) return 0;
  Ref<TMemoryStream> file = New<TMemoryStream>(static_cast<int32_t>(size));
  file->Write(data, static_cast<int64_t>(size));
  file->Seek(0);
  Ref<THighScoreList> list = New<THighScoreList>();
  list->ModesUnlocked = {1};
  list->LoadFromFile(file);
  for (const auto& e : list->Entries)
    if (!e) std::abort();
  return 0;
}
