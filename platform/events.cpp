/*
 * Keeps one list of handlers and passes each SDL event through it, whether polled from SDL or
 * handed in directly.
 */
#include "platform/events.h"

#include <vector>

namespace mx {

namespace {
std::vector<TEventHandler>& Handlers() {
  static std::vector<TEventHandler> handlers;
  return handlers;
}
}  // namespace

void AddEventHandler(TEventHandler handler) { Handlers().push_back(std::move(handler)); }

void DispatchEvent(const SDL_Event& event) {
  for (auto& h : Handlers()) h(event);
}

void PollSystemEvents() {
  // With no SDL subsystem running there is no queue to read.
  if (SDL_WasInit(0) == 0) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) DispatchEvent(event);
}

}  // namespace mx
