#include "core/core_types.h"

#include "core/difficulty.h"
#include "core/global_consts.h"
#include "core/high_scores.h"
#include "platform/type_id.h"

namespace mx {

// Each core class with a type table adds its StaticType() call here, in declaration order.
void RegisterCoreTypes() {
  TDifficulty::StaticType();
  TGlobalConsts::StaticType();
  THighScoreEntry::StaticType();
  THighScoreList::StaticType();
}

}  // namespace mx
