#include "core/core_units.h"
#include "game/main_program.h"
#include "media/media_units.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  mx::InitCoreUnits(argc, argv);
  mx::InitMediaUnits();
  mx::End(mx::RunProgram());
}
