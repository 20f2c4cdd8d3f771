/*
 * Opens a centred window and, when the spec gives a colour depth, switches it to a full-screen
 * mode; a failure at either step yields null.
 */
#include "platform/graphics/backend.h"
#include "platform/text.h"

namespace mx {

SDL_Window* CreateModeWindow(const TWindowSpec& spec, uint32_t extraFlags) {
  SDL_Window* window = SDL_CreateWindow(Latin1ToUtf8(spec.Title).c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, spec.Width, spec.Height, extraFlags);
  if (!window || spec.Depth == 0) return window;
  const SDL_DisplayMode want{spec.Depth == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888, spec.Width,
                             spec.Height, spec.Hertz, nullptr};
  SDL_DisplayMode closest;
  // If SDL finds no fitting mode, none is set and the switch below uses SDL's own choice.
  if (SDL_GetClosestDisplayMode(0, &want, &closest)) SDL_SetWindowDisplayMode(window, &closest);
  if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) {
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return window;
}

}  // namespace mx
