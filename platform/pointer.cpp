#include "platform/pointer.h"

#include <SDL2/SDL.h>

namespace mx {

namespace {
// Kept here as well, so that the state is known before (and without) a video subsystem.
bool g_Visible = true;

void Apply() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(g_Visible ? SDL_ENABLE : SDL_DISABLE);
}
}  // namespace

void ShowPointer() {
  g_Visible = true;
  Apply();
}

void HidePointer() {
  g_Visible = false;
  Apply();
}

bool PointerVisible() { return g_Visible; }

}  // namespace mx
