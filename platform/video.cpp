#include "platform/video.h"

#include <SDL2/SDL.h>

namespace mx {

bool StartVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // SDL unloads the GL driver with the last GL window; holding one reference keeps it for the
  // run, so a change of mode or back-end does not load the driver afresh (and leak checkers
  // can still name the driver's own allocations at exit). Without GL this simply fails.
  SDL_GL_LoadLibrary(nullptr);
  return true;
}

}  // namespace mx
