/*
 * Adds ageing and a size limit to the string queue. Update counts for the oldest message only, and
 * both Update and Insert take messages out through Remove, which resets Counter, so the next
 * message starts from zero.
 */
#include "media/message_list.h"

#include <algorithm>

#include "platform/type_id.h"

namespace mx {

const TTypeId& TMessageList::StaticType() {
  static const TTypeId& type = DefineType<TMessageList>()
                                   .MX_FIELD(Maxi)
                                   .MX_FIELD(WaitCycles)
                                   .MX_FIELD(Counter)
                                   .MX_METHOD(GetStringAt)
                                   .MX_METHOD(Update);
  return type;
}

Ref<TMessageList> TMessageList::Create(int32_t maxi, int32_t wait) {
  Ref<TMessageList> list = New<TMessageList>();
  list->Maxi = std::max(maxi, 1);
  list->WaitCycles = wait;
  return list;
}

// Stops at an empty list, so a maximum of 0 set from a script cannot loop for ever.
void TMessageList::Insert(const std::string& text) {
  while (First && Length >= Maxi) Remove();
  if (!First) Counter = 0;
  TStringQueue::Insert(text);
}

std::string TMessageList::Remove() {
  Counter = 0;
  return TStringQueue::Remove();
}

std::string TMessageList::GetStringAt(int32_t i) const {
  if (i < 1 || i > Length) return {};
  const TQueueElement* e = First.Get();
  for (int32_t n = 1; e && n < i; ++n) e = e->NextEl.Get();
  return e ? e->Value : std::string();
}

// With WaitCycles 2, three updates raise Counter to 3 and the fourth removes the message. An empty
// list does not count.
void TMessageList::Update() {
  if (Counter > WaitCycles) {
    Remove();
  } else if (First) {
    ++Counter;
  }
}

}  // namespace mx
