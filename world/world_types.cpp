#include "world/world_types.h"

#include "world/action_queue.h"
#include "world/camera.h"
#include "world/game_state.h"
#include "world/level.h"
#include "world/level_map.h"
#include "world/tile.h"
#include "world/tileset.h"

namespace mx {

// Each world class with a type table adds its StaticType() call here, in declaration order.
void RegisterWorldTypes() {
  TTile::StaticType();
  TTileSet::StaticType();
  TActor2::StaticType();
  TAutoToggler::StaticType();
  TLevel::StaticType();
  TLevelMap::StaticType();
  TCamera::StaticType();
  TActionEvent::StaticType();
  TActionQueue::StaticType();
  TGameState::StaticType();
}

}  // namespace mx
