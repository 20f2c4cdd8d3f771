/*
 * Looks up opposite directions in a table whose order follows the Direction codes.
 */
#include "world/actor_codes.h"

namespace mx {

int32_t OppositeDirection(int32_t direction) {
  static constexpr int32_t OPPOSITE[] = {1, 0, 3, 2, 7, 6, 5, 4, 9, 8};
  if (direction < 0 || direction > 9) return 0;
  return OPPOSITE[direction];
}

}  // namespace mx
