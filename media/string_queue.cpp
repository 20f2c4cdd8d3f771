#include "media/string_queue.h"

#include "platform/type_id.h"

namespace mx {

const TTypeId& TQueueElement::StaticType() {
  static const TTypeId& type = DefineType<TQueueElement>()
                                   .MX_FIELD(Value)
                                   .MX_FIELD(NextEl)
                                   .MX_METHOD(SetNext)
                                   .MX_METHOD(GetNext)
                                   .MX_METHOD(GetValue);
  return type;
}

// Releases the rest of the chain element by element: letting each element free its successor
// would nest one destructor per element and overflow the stack on a long folder listing. An
// element someone else still holds keeps its own successors.
TQueueElement::~TQueueElement() {
  Ref<TQueueElement> next = std::move(NextEl);
  while (next && next->RefCount() == 1) {
    Ref<TQueueElement> after = std::move(next->NextEl);
    next = std::move(after);
  }
}

Ref<TQueueElement> TQueueElement::Create(const std::string& text) {
  Ref<TQueueElement> e = New<TQueueElement>();
  e->Value = text;
  return e;
}

void TQueueElement::SetNext(const Ref<TQueueElement>& element) { NextEl = element; }

Ref<TQueueElement> TQueueElement::GetNext() const { return NextEl; }

std::string TQueueElement::GetValue() const { return Value; }

const TTypeId& TStringQueue::StaticType() {
  static const TTypeId& type = DefineType<TStringQueue>()
                                   .MX_FIELD(First)
                                   .MX_FIELD(Length)
                                   .MX_METHOD(Insert)
                                   .MX_METHOD(Remove)
                                   .MX_METHOD(Flush);
  return type;
}

Ref<TStringQueue> TStringQueue::Init() { return New<TStringQueue>(); }

void TStringQueue::Insert(const std::string& text) {
  Ref<TQueueElement> e = TQueueElement::Create(text);
  ++Length;
  if (!First) {
    First = e;
    return;
  }
  TQueueElement* last = First.Get();
  while (last->NextEl) last = last->NextEl.Get();
  last->NextEl = e;
}

std::string TStringQueue::Remove() {
  if (!First) return {};
  Ref<TQueueElement> head = First;
  First = head->NextEl;
  --Length;
  return head->Value;
}

void TStringQueue::Flush() {
  First = nullptr;
  Length = 0;
}

}  // namespace mx
