#include "core/difficulty.h"

namespace mx {

// The record's own assignment copies exactly its fields; TObject keeps the reference count.
void TDifficulty::CopyFrom(const TDifficulty& other) { TDifficulty::operator=(other); }

}  // namespace mx
