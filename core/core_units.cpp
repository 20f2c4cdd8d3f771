#include "core/core_units.h"

#include "core/log.h"
#include "platform/system.h"

namespace mx {

void InitCoreUnits(int argc, char** argv) {
  SetAppArgs(argc, argv);
  InitAppTitle();
}

}  // namespace mx
