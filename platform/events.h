#pragma once
// The one pump of SDL's event queue. Input, window and audio code register handlers; the
// pump runs inside every flip and inside every modal wait.
#include <SDL2/SDL.h>

#include <functional>

namespace mx {

using TEventHandler = std::function<void(const SDL_Event&)>;

// Handlers run in the order they were added, each for every event.
void AddEventHandler(TEventHandler handler);
// Takes every pending SDL event and hands it to the handlers.
void PollSystemEvents();
// Hands one event to the handlers as if SDL had delivered it (tests inject input this way).
void DispatchEvent(const SDL_Event& event);

}  // namespace mx
