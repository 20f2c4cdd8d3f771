#pragma once
// A first-in, first-out queue of strings on linked elements: folder listings for the file
// dialog, the lines of text blocks, and the base of the on-screen message list.
#include <cstdint>
#include <string>

#include "platform/object.h"

namespace mx {

class TQueueElement : public TObject {
  MX_TYPE(TQueueElement, TObject)

public:
  std::string Value;
  Ref<TQueueElement> NextEl;

  ~TQueueElement() override;

  static Ref<TQueueElement> Create(const std::string& text);
  void SetNext(const Ref<TQueueElement>& element);
  Ref<TQueueElement> GetNext() const;
  std::string GetValue() const;
};

class TStringQueue : public TObject {
  MX_TYPE(TStringQueue, TObject)

public:
  // The oldest string; none when the queue is empty.
  Ref<TQueueElement> First;
  int32_t Length = 0;

  static Ref<TStringQueue> Init();
  virtual void Insert(const std::string& text);
  // The oldest string, unlinked; the empty string when there is none.
  virtual std::string Remove();
  void Flush();
};

}  // namespace mx
