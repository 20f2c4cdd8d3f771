#include "core/core_units.h"
#include "game/main_program.h"
#include "media/media_types.h"
#include "platform/system.h"
#include "world/tileset_pictures.h"
#include "world/world_types.h"

int main(int argc, char** argv) {
  mx::InitCoreUnits(argc, argv);
  mx::RegisterMediaTypes();
  mx::RegisterWorldTypes();
  mx::RegisterTilesetPictures();
  mx::End(mx::RunProgram());
}
