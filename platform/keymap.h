#pragma once
// SDL's keys to the program's key codes (platform/input.h).
#include <SDL2/SDL.h>

namespace mx {

// Letters follow the keyboard layout, as their labels do; every other key goes by its
// position. 0 for a key the program has no code for.
int KeyCodeOf(SDL_Scancode scancode, SDL_Keycode sym);

}  // namespace mx
