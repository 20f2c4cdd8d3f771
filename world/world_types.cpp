#include "world/world_types.h"

#include "world/action_queue.h"
#include "world/camera.h"
#include "world/game_state.h"

namespace mx {

// Each world class with a type table adds its StaticType() call here, in declaration order.
void RegisterWorldTypes() {
  TCamera::StaticType();
  TActionEvent::StaticType();
  TActionQueue::StaticType();
  TGameState::StaticType();
}

}  // namespace mx
