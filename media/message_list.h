#pragma once
// The on-screen messages of play: at most Maxi at once, a new one pushing out the oldest, and
// the oldest leaving after WaitCycles + 2 updates, when the next one starts its own count.
#include <cstdint>
#include <string>

#include "media/string_queue.h"

namespace mx {

class TMessageList : public TStringQueue {
  MX_TYPE(TMessageList, TStringQueue)

public:
  int32_t Maxi = 1;
  int32_t WaitCycles = 0;
  // Updates counted for the current oldest message.
  int32_t Counter = 0;

  // A maximum below 1 keeps one message.
  static Ref<TMessageList> Create(int32_t maxi, int32_t wait);
  void Insert(const std::string& text) override;
  std::string Remove() override;
  // Counted from 1 at the oldest; the empty string outside 1 to Length.
  std::string GetStringAt(int32_t i) const;
  void Update();
};

}  // namespace mx
