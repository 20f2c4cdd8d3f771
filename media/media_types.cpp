#include "media/media_types.h"

#include "media/message_list.h"
#include "media/renderer.h"
#include "media/resource_manager.h"
#include "media/sound_manager.h"
#include "media/string_queue.h"

namespace mx {

// Each media class with a type table adds its StaticType() call here, in declaration order.
void RegisterMediaTypes() {
  TRenderer::StaticType();
  TQueueElement::StaticType();
  TStringQueue::StaticType();
  TMessageList::StaticType();
  TRessourceManager::StaticType();
  TSoundEntry::StaticType();
  TSoundManager::StaticType();
}

}  // namespace mx
