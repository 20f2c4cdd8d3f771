/*
 * Registers types and pictures, then starts the game state and lastly the script bridge.
 */
#include "world/world_units.h"

#include "world/game_state.h"
#include "world/script_bridge.h"
#include "world/tileset_pictures.h"
#include "world/world_types.h"

namespace mx {

void InitWorldUnits() {
  RegisterWorldTypes();
  RegisterTilesetPictures();
  InitGameState();
  InitScriptBridge();
}

}  // namespace mx
