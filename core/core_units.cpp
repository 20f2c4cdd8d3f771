#include "core/core_units.h"

#include "core/core_types.h"
#include "core/log.h"
#include "platform/system.h"
#include "platform/type_id.h"

namespace mx {

void InitCoreUnits(int argc, char** argv) {
  SetAppArgs(argc, argv);
  InitAppTitle();
  RegisterPlatformTypes();
  RegisterCoreTypes();
}

}  // namespace mx
