#pragma once
// Opening the display: a full-screen mode the screen does not list is offered its closest
// listed mode first, and a display that does not come up ends the program.
#include <cstdint>

#include "platform/graphics/graphics.h"
#include "platform/object.h"

namespace mx {

// What opening a display needs of the drawing layer; tests put a display of their own here.
class TGraphicsOpener {
public:
  virtual ~TGraphicsOpener() = default;
  // Depth 0 opens a window.
  virtual Ref<TGraphics> Open(int32_t width, int32_t height, int32_t depth, int32_t hertz, int32_t flags) = 0;
  // The size of the open display, 0 when none is open.
  virtual int32_t Width() = 0;
  virtual int32_t Height() = 0;
  virtual void Cls() = 0;
  // Shows the back buffer without waiting for the vertical blank.
  virtual void Flip() = 0;
};

// The opener the functions below use, the caller keeping it alive; nullptr restores the
// drawing layer's own.
void SetGraphicsOpener(TGraphicsOpener* opener);

Ref<TGraphics> StartGraphicsSafe(int32_t width, int32_t height, int32_t depth, int32_t hertz, int32_t flags);
Ref<TGraphics> StartGraphicsMode(int32_t width, int32_t height, int32_t depth, int32_t hertz, int32_t flags);

}  // namespace mx
