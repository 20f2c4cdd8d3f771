#pragma once
// What the drawing front end hands a back-end: shapes already turned into window pixels.
// Untextured shapes arrive as integer spans, so every back-end covers the same pixels;
// only image frames are mapped by the back-end itself.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/graphics/image.h"

namespace mx {

struct TRectI {
  int X = 0, Y = 0, W = 0, H = 0;
  bool Empty() const { return W <= 0 || H <= 0; }
  TRectI Intersect(const TRectI& o) const {
    const int x0 = std::max(X, o.X), y0 = std::max(Y, o.Y);
    const int x1 = std::min(X + W, o.X + o.W), y1 = std::min(Y + H, o.Y + o.H);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  bool operator==(const TRectI&) const = default;
};

// The first pixel whose centre lies at or after an edge. Edges far off (or not numbers) are
// held at a distance no window reaches, so the result always fits an int.
inline int FirstPixel(double edge) {
  double v = edge - 0.5;
  if (!(v > -1e9)) v = -1e9;
  if (!(v < 1e9)) v = 1e9;
  const int i = static_cast<int>(v);
  return i + (v > i);
}

struct TPointF {
  float X = 0, Y = 0;
};

struct TPaint {
  uint8_t R = 255, G = 255, B = 255;
  uint8_t A = 255;  // the drawing alpha as a byte
  int Blend = 1;
  TRectI Clip;  // the viewport inside the window
};

struct TWindowSpec {
  int Width = 0, Height = 0, Depth = 0, Hertz = 0;
  std::string Title;  // Latin-1
};

// Makes the window of a mode: a centred window for depth 0, else full screen.
SDL_Window* CreateModeWindow(const TWindowSpec& spec, uint32_t extraFlags);

class TGraphicsBackend {
public:
  virtual ~TGraphicsBackend() = default;
  // Makes the window and the frame that drawing goes to; false when this back-end cannot
  // run here (the caller then tries another).
  virtual bool Open(const TWindowSpec& spec) = 0;
  virtual SDL_Window* Window() const = 0;
  // Fills the area with an opaque colour (0xRRGGBB), whatever the blend mode.
  virtual void Clear(const TRectI& area, uint32_t rgb) = 0;
  // Rectangles already inside the clip, drawn with the paint's colour, alpha and blend.
  virtual void FillRects(const TRectI* rects, int count, const TPaint& paint) = 0;
  // Maps the frame onto the quad given as top-left, top-right, bottom-right, bottom-left.
  virtual void DrawFrame(const TImage& image, int frame, const TPointF quad[4], const TPaint& paint) = 0;
  // Shows the frame; the frame keeps its pixels for the next picture.
  virtual void Present(bool vsync) = 0;
  // The frame's pixels in the area (inside the window), opaque.
  virtual Ref<TPixmap> Grab(const TRectI& area) = 0;

  // Tells the back-end's copies of images apart from those of back-ends that are gone.
  const uint32_t Serial = _NextSerial();

private:
  static uint32_t _NextSerial();
};

// The back-end of the open mode, or none.
TGraphicsBackend* CurrentBackend();
// Whether the back-end with this serial still runs, so that its resources may be freed.
bool BackendAlive(uint32_t serial);

}  // namespace mx
