// The virtual screen in the window: scales, origin, border and viewports.
#include <algorithm>

#include "core/global_consts.h"
#include "media/renderer.h"
#include "media/truncate.h"
#include "platform/field.h"
#include "platform/graphics/draw.h"
#include "platform/graphics/graphics.h"
#include "platform/input.h"

namespace mx {

namespace {

// The scaling choices outlive renderers: a new renderer scales as the last one did.
int32_t g_IntScale = 0;
int32_t g_KeepRatio = 0;

}  // namespace

// Passing -1 keeps the earlier choice. Example: a 320 by 200 screen in a 1000 by 650 window has
// scales 3.125 and 3.25; whole scales make both 3, and the origin becomes 20, 25.
void TRenderer::CalcScales(int32_t intScale, int32_t keepRatio) {
  if (intScale != -1) g_IntScale = intScale;
  if (keepRatio != -1) g_KeepRatio = keepRatio;
  const auto winW = static_cast<float>(GraphicsWidth()), winH = static_cast<float>(GraphicsHeight());
  ScaleX = winW / Width;
  ScaleY = winH / Height;
  // A window smaller than the virtual screen could give a whole scale of 0, which would draw
  // nothing and divide by zero in GetMouseX, so the fractions stay.
  if (g_IntScale && Int(ScaleX) != 0 && Int(ScaleY) != 0) {
    ScaleX = static_cast<float>(Int(ScaleX));
    ScaleY = static_cast<float>(Int(ScaleY));
  }
  if (g_KeepRatio) {
    if (ScaleX >= ScaleY)
      ScaleX = ScaleY;
    else
      ScaleY = ScaleX;
  }
  OrgX = Int((winW - Width * ScaleX) / 2);
  OrgY = Int((winH - Height * ScaleY) / 2);
  SetOrigin(static_cast<float>(OrgX), static_cast<float>(OrgY));
  SetScale(ScaleX, ScaleY);
  // Must follow the scales and the origin, since SetViewPrt computes with both.
  SetViewPrt(0, 0, Width, Height, 1);
  HasBorder = winW != Width * ScaleX || winH != Height * ScaleY;
}

void TRenderer::NativeDisplay() {
  SetScale(1, 1);
  ScaleX = ScaleY = 1;
  SetOrigin(0, 0);
  SetViewport(0, 0, GraphicsWidth(), GraphicsHeight());
}

void TRenderer::SetViewPrt(float x, float y, float w, float h, uint8_t clip) {
  if (clip) {
    // What sticks out to the left or top is taken off the size: x -8 with w 40 becomes 0 with 32.
    if (x < 0) {
      w += x;
      x = 0;
    }
    if (y < 0) {
      h += y;
      y = 0;
    }
    if (x + w > Width) w = Width - x;
    if (y + h > Height) h = Height - y;
  }
  // Both edges are converted and the size is their difference, with half a pixel added outwards on
  // each side. SetViewport takes window pixels, so the origin is added by hand.
  const int32_t left = Int(x * ScaleX - 0.5f), top = Int(y * ScaleY - 0.5f);
  const int32_t right = Int((x + w) * ScaleX + 0.5f), bottom = Int((y + h) * ScaleY + 0.5f);
  SetViewport(left + OrgX, top + OrgY, right - left, bottom - top);
}

void TRenderer::ResetViewport() { SetViewPrt(0, 0, Width, Height, 1); }

// Relative to the renderer's own scale, so SetScal(1, 1) returns to normal size.
void TRenderer::SetScal(float sx, float sy) { SetScale(sx * ScaleX, sy * ScaleY); }

void TRenderer::Clear() {
  if (HasBorder) {
    // The border lies outside the virtual screen's viewport, so the whole window is cleared in the
    // border colour first. Viewport and clear colour are then put back for the normal clear below.
    const int32_t cls = GetClsColorValue();
    SetClsColorValue(PaletteColor(GlobalConsts->BorderColor));
    int x, y, w, h;
    GetViewport(x, y, w, h);
    SetViewport(0, 0, GraphicsWidth(), GraphicsHeight());
    Cls();
    SetViewport(x, y, w, h);
    SetClsColorValue(cls);
  }
  Cls();
}

void TRenderer::SetMouse(uint8_t flag) { DrawMouse = flag; }

// Undoes origin and scale: with origin 20 and scale 3, window position 320 gives 100. Over the
// border the result lies outside the virtual screen, as nothing clamps it.
int32_t TRenderer::GetMouseX() { return Int((MouseX() - OrgX) / ScaleX); }
int32_t TRenderer::GetMouseY() { return Int((MouseY() - OrgY) / ScaleY); }

}  // namespace mx
