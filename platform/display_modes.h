#pragma once
// The display modes the screen offers. Depth 0 stands for a window.
#include <optional>
#include <vector>

namespace mx {

struct TGraphicsMode {
  int Width = 0, Height = 0, Depth = 0, Hertz = 0;
  bool operator==(const TGraphicsMode&) const = default;
};

// The full-screen modes of the first display, largest first; empty without a display.
std::vector<TGraphicsMode> GraphicsModes();
bool GraphicsModeExists(int width, int height, int depth, int hertz);
// The desktop size of the first display, 0 without a display.
int DesktopWidth();
int DesktopHeight();
// Tests and headless runs list these modes instead of asking the display.
void SetGraphicsModesOverride(std::optional<std::vector<TGraphicsMode>> modes);

}  // namespace mx
