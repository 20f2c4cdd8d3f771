#include "world/world_types.h"

#include "world/action_queue.h"
#include "world/actor.h"
#include "world/camera.h"
#include "world/game_state.h"
#include "world/level.h"
#include "world/level_map.h"
#include "world/level_object.h"
#include "world/map_items.h"
#include "world/norix_wrapper.h"
#include "world/object_list.h"
#include "world/physics_object.h"
#include "world/player.h"
#include "world/shot_list.h"
#include "world/visible_object.h"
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
  TObjectList::StaticType();
  TLevelObject::StaticType();
  TVisibleObject::StaticType();
  TPhysicsObject::StaticType();
  TActor::StaticType();
  TShotList::StaticType();
  TPlayer::StaticType();
  TMapItem::StaticType();
  TMapItemDictionary::StaticType();
  TNorixWrapper::StaticType();
}

}  // namespace mx
