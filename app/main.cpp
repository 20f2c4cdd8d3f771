#include "core/core_units.h"
#include "game/main_program.h"
#include "media/media_units.h"
#include "platform/system.h"
#include "world/game_state.h"
#include "world/tileset_pictures.h"
#include "world/world_types.h"

int main(int argc, char** argv) {
  mx::InitCoreUnits(argc, argv);
  mx::InitMediaUnits();
  mx::RegisterWorldTypes();
  mx::RegisterTilesetPictures();
  mx::InitGameState();
  mx::End(mx::RunProgram());
}
