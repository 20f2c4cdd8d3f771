#include "media/media_types.h"

#include "media/resource_manager.h"
#include "media/sound_manager.h"

namespace mx {

// Each media class with a type table adds its StaticType() call here, in declaration order.
void RegisterMediaTypes() {
  TRessourceManager::StaticType();
  TSoundEntry::StaticType();
  TSoundManager::StaticType();
}

}  // namespace mx
