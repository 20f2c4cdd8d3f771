#pragma once
// The joystick half of the input handlers on the event pump.
#include <SDL2/SDL.h>

namespace mx {

void HandleJoystickEvent(const SDL_Event& event);

}  // namespace mx
