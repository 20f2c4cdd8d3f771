#include "platform/display_modes.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/video.h"

namespace mx {

namespace {
std::optional<std::vector<TGraphicsMode>> g_Override;
}  // namespace

void SetGraphicsModesOverride(std::optional<std::vector<TGraphicsMode>> modes) { g_Override = std::move(modes); }

std::vector<TGraphicsMode> GraphicsModes() {
  if (g_Override) return *g_Override;
  std::vector<TGraphicsMode> modes;
  if (!StartVideo()) return modes;
  int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m;
    // SDL's offscreen driver lists one mode of size 0, which no display can open.
    if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
    TGraphicsMode g{m.w, m.h, static_cast<int>(SDL_BITSPERPIXEL(m.format)), m.refresh_rate};
    // SDL reports 24 bits for 32-bit X visuals; the program speaks of 32.
    if (g.Depth == 24) g.Depth = 32;
    if (std::find(modes.begin(), modes.end(), g) == modes.end()) modes.push_back(g);
  }
  return modes;
}

bool GraphicsModeExists(int width, int height, int depth, int hertz) {
  auto modes = GraphicsModes();
  return std::find(modes.begin(), modes.end(), TGraphicsMode{width, height, depth, hertz}) != modes.end();
}

int DesktopWidth() {
  SDL_DisplayMode m;
  return StartVideo() && SDL_GetDesktopDisplayMode(0, &m) == 0 ? m.w : 0;
}

int DesktopHeight() {
  SDL_DisplayMode m;
  return StartVideo() && SDL_GetDesktopDisplayMode(0, &m) == 0 ? m.h : 0;
}

}  // namespace mx
