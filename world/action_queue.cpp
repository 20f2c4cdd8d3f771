#include "world/action_queue.h"

#include "platform/type_id.h"

namespace mx {

const TTypeId& TActionEvent::StaticType() {
  static const TTypeId& type =
      DefineType<TActionEvent>().MX_FIELD(pointer).MX_FIELD(EventType).MX_FIELD(Action);
  return type;
}

// Frees the newer events one by one rather than nested, so a long queue cannot overflow the
// stack; an event someone else still holds keeps the events after it.
TActionEvent::~TActionEvent() {
  Ref<TActionEvent> next = std::move(pointer);
  while (next && next->RefCount() == 1) {
    Ref<TActionEvent> after = std::move(next->pointer);
    next = std::move(after);
  }
}

const TTypeId& TActionQueue::StaticType() {
  static const TTypeId& type =
      DefineType<TActionQueue>().MX_FIELD(First).MX_FIELD(Length).MX_METHOD(Insert).MX_METHOD(Remove);
  return type;
}

void TActionQueue::Insert(const std::string& text) {
  Ref<TActionEvent> e = New<TActionEvent>();
  e->Action = text;
  ++Length;
  if (!First) {
    First = e;
    return;
  }
  TActionEvent* last = First.Get();
  while (last->pointer) last = last->pointer.Get();
  last->pointer = e;
}

std::string TActionQueue::Remove() {
  if (!First) return {};
  Ref<TActionEvent> oldest = First;
  First = oldest->pointer;
  --Length;
  return oldest->Action;
}

}  // namespace mx
