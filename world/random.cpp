/*
 * Steps a caller-owned 32-bit state and folds the number drawn into an inclusive range.
 */
#include "world/random.h"

namespace mx {

uint16_t NextRandom(int32_t& seed) {
  const uint32_t next = static_cast<uint32_t>(seed) * 22695477u + 1u;
  seed = static_cast<int32_t>(next);
  return static_cast<uint16_t>((next >> 16) & 0x7FFF);
}

int32_t NextRand(int32_t& seed, int32_t low, int32_t high) {
  if (high == 1 && low > 1) {
    high = low;
    low = 0;
  }
  // Counted in 64 bits, as high - low + 1 can exceed an int; 3 to 7 gives 5.
  const int64_t count = int64_t{high} - low + 1;
  const uint16_t r = NextRandom(seed);
  if (count <= 0) return low;
  return static_cast<int32_t>(low + r % count);
}

}  // namespace mx
