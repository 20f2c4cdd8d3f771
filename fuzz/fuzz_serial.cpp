// Any bytes as the objects of a save game: the reader must take them without crashing, hanging
// or allocating beyond what the input holds, and what it read must write and read back to the
// same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/core_types.h"
#include "core/memory_stream.h"
#include "fuzz_stream.h"
#include "media/media_types.h"
#include "platform/type_id.h"
#include "world/level_object.h"
#include "world/serialization.h"
#include "world/world_types.h"

namespace mx {

// A level object with every stored kind and a link, so the fuzzer reaches each path.
class TFuzzThing : public TLevelObject {
  MX_TYPE(TFuzzThing, TLevelObject)

public:
  uint8_t Flag = 0;
  uint16_t Count = 0;
  int64_t Big = 0;
  float Speed = 0;
  double Angle = 0;
  std::string Label;
  WeakRef<TLevelObject> Target;

  void LoadSounds() override {}
  void LoadSprites() override {}
  void Update() override {}
};

const TTypeId& TFuzzThing::StaticType() {
  static const TTypeId& type = DefineType<TFuzzThing>()
                                   .MX_FIELD(Flag)
                                   .MX_FIELD(Count)
                                   .MX_FIELD(Big)
                                   .MX_FIELD(Speed)
                                   .MX_FIELD(Angle)
                                   .MX_FIELD(Label)
                                   .MX_FIELD(Target);
  return type;
}

namespace {

// A record of a few bytes writes back as every field of its class, at most some 32 times larger.
std::string WrittenList(TObjectList& list, size_t inputSize) {
  Ref<TMemoryStream> m = CreateMemoryStream(static_cast<int64_t>(inputSize) * 32 + 4096);
  TBigEndianStream s(m);
  WriteLevelObjects(s, list);
  return std::string(reinterpret_cast<const char*>(m->Data()), static_cast<size_t>(m->Size()));
}

Ref<TObjectList> ReadList(const std::string& bytes) {
  Ref<TMemoryStream> m = CreateMemoryStream(static_cast<int64_t>(bytes.size()) + 1);
  std::memcpy(m->Data(), bytes.data(), bytes.size());
  m->SetFilled(static_cast<int32_t>(bytes.size()));
  TBigEndianStream s(m);
  return ReadLevelObjects(s);
}

}  // namespace
}  // namespace mx

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace mx;
  static const bool registered = [] {
    RegisterPlatformTypes();
    RegisterCoreTypes();
    RegisterMediaTypes();
    RegisterWorldTypes();
    TFuzzThing::StaticType();
    return true;
  }();
  (void)registered;

  const Ref<TMemoryStream> input = FuzzStream(data, size);
  if (!input) return 0;
  TBigEndianStream records(input);
  while (!records.Eof()) {
    const int64_t before = records.Pos();
    ReadSerializedObject(records);
    if (records.Pos() == before) break;
  }

  if (size > (1u << 16)) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string once = WrittenList(*ReadList(bytes), size);
  if (WrittenList(*ReadList(once), size) != once) std::abort();
  return 0;
}
