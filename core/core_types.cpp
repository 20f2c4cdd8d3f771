#include "core/core_types.h"

#include "core/difficulty.h"
#include "core/global_consts.h"
#include "core/high_scores.h"
#include "core/input_handler.h"
#include "core/joystick.h"
#include "core/language.h"
#include "core/settings.h"
#include "platform/type_id.h"

namespace mx {

// Each core class with a type table adds its StaticType() call here, in declaration order.
void RegisterCoreTypes() {
  TDifficulty::StaticType();
  TGlobalConsts::StaticType();
  THighScoreEntry::StaticType();
  THighScoreList::StaticType();
  TJoystick::StaticType();
  TLanguage::StaticType();
  TSettings::StaticType();
  TInputHandler::StaticType();
}

}  // namespace mx
