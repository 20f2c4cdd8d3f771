#include "core/key_repeat.h"

#include <array>

#include "platform/input.h"

namespace mx {

namespace {
std::array<uint8_t, 256> g_Counts{};
}  // namespace

bool KeyRepeatHit(int32_t key, uint8_t delay, uint8_t step) {
  const uint8_t k = static_cast<uint8_t>(key);
  uint8_t& c = g_Counts[k];
  if (!KeyDown(k)) {
    c = 0;
    return false;
  }
  const bool hit = c == 0 || c == delay;
  // Stepping back from the delay makes the count cycle, so the key fires every step calls.
  if (c == delay) c = static_cast<uint8_t>(c - step);
  ++c;
  return hit;
}

void ClearKeyHits() {
  FlushKeys();
  g_Counts.fill(0);
}

}  // namespace mx
