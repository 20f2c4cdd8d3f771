#pragma once
// Text commands that level objects post during a tick and the game session carries out between
// ticks, one per tick, oldest first. A command is a word, one blank and its argument: "ENTER"
// with a level number, "SHOWMESSAGE" with a message number, "RUN" with a script file name.
#include <cstdint>
#include <string>

#include "platform/object.h"

namespace mx {

class TActionEvent : public TObject {
  MX_TYPE(TActionEvent, TObject)

public:
  // The next, newer event.
  Ref<TActionEvent> pointer;
  int32_t EventType = 0;
  std::string Action;

  ~TActionEvent() override;
};

class TActionQueue : public TObject {
  MX_TYPE(TActionQueue, TObject)

public:
  // The oldest command; none when the queue is empty.
  Ref<TActionEvent> First;
  int32_t Length = 0;

  void Insert(const std::string& text);
  // The oldest command, taken out; the empty text when there is none.
  std::string Remove();
};

}  // namespace mx
