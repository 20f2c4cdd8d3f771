#include "core/core_units.h"
#include "game/main_program.h"
#include "media/media_types.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  mx::InitCoreUnits(argc, argv);
  mx::RegisterMediaTypes();
  mx::End(mx::RunProgram());
}
