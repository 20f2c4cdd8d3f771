#pragma once
// The code tables every actor shares: its action and its facing or moving direction.
#include <cstdint>

namespace mx {

enum ActorAction : int32_t {
  ACTION_STAND = 0,
  ACTION_WALK = 1,
  ACTION_AIR = 2,
  ACTION_POGO = 4,  // the hero's; a platform that meets it only makes it land
  ACTION_FLY = 5,
  ACTION_DYING = 6,  // no landing and no platform riding
  ACTION_STAND_PLATFORM = 15,
  ACTION_WALK_PLATFORM = 18
};

enum Direction : int32_t {
  DIR_LEFT = 0,
  DIR_RIGHT = 1,
  DIR_UP = 2,
  DIR_DOWN = 3,
  DIR_UP_LEFT = 4,
  DIR_UP_RIGHT = 5,
  DIR_DOWN_LEFT = 6,
  DIR_DOWN_RIGHT = 7,
  DIR_TURN_AROUND = 8,  // a tile command for moving objects only
  DIR_NONE = 9
};

// 0 and 1, 2 and 3, 4 and 7, 5 and 6, 8 and 9 swap; anything else gives 0.
int32_t OppositeDirection(int32_t direction);

}  // namespace mx
