#pragma once
// The fuzzer's input as a stream, the way archive members reach the readers.
#include <cstdint>
#include <cstring>

#include "core/memory_stream.h"

namespace mx {

// None for an empty input or one above 16 MiB, which no reader needs to see.
inline Ref<TMemoryStream> FuzzStream(const uint8_t* data, size_t size) {
  if (size > (1u << 24)) return nullptr;
  Ref<TMemoryStream> stream = CreateMemoryStream(static_cast<int64_t>(size));
  if (!stream) return nullptr;
  std::memcpy(stream->Data(), data, size);
  stream->SetFilled(static_cast<int32_t>(size));
  return stream;
}

}  // namespace mx
