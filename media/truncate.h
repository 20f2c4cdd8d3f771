#pragma once
// The engine's conversion of a float to an int: toward zero, with NaN and infinities (a
// screen of size 0, a script's wild argument) kept in range.
#include <algorithm>
#include <cstdint>

#include "platform/field.h"

namespace mx {

inline int32_t Int(double v) { return static_cast<int32_t>(std::clamp<int64_t>(TruncToLong(v), INT32_MIN, INT32_MAX)); }

}  // namespace mx
