#include "media/media_types.h"

#include "media/message_list.h"
#include "media/string_queue.h"

namespace mx {

// Each media class with a type table adds its StaticType() call here, in declaration order.
void RegisterMediaTypes() {
  TQueueElement::StaticType();
  TStringQueue::StaticType();
  TMessageList::StaticType();
}

}  // namespace mx
