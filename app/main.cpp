#include "core/core_units.h"
#include "game/main_program.h"
#include "media/media_units.h"
#include "platform/system.h"
#include "world/world_units.h"

// Every unit starts in the order of its dependencies before the main program runs.
int main(int argc, char** argv) {
  mx::InitCoreUnits(argc, argv);
  mx::InitMediaUnits();
  mx::InitWorldUnits();
  mx::End(mx::RunProgram());
}
