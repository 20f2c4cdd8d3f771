/*
 * Brings up the core units in a fixed order: the program arguments are stored first, the types are
 * registered before the constants are built, and the path manager starts before "game.ini" is
 * read.
 */
#include "core/core_units.h"

#include "core/audio_loaders.h"
#include "core/core_types.h"
#include "core/global_consts.h"
#include "core/input_handler.h"
#include "core/joystick.h"
#include "core/log.h"
#include "core/path_manager.h"
#include "platform/message_boxes.h"
#include "platform/system.h"
#include "platform/type_id.h"

namespace mx {

void InitCoreUnits(int argc, char** argv) {
  SetAppArgs(argc, argv);
  UseDisplayMessageBoxes();
  InitAppTitle();
  RegisterPlatformTypes();
  RegisterCoreTypes();
  RegisterAudioLoaders();
  InitPathManager();
  InitGlobalConsts();
  InitJoystickUnit();
  InitInputHandlerUnit();
}

}  // namespace mx
