/*
 * Draws a bevelled button from filled rectangles laid over each other, and can hold it pressed
 * while waiting for a key. Focus relies on Draw for the picture and shows it with Refresh before
 * it blocks. Both need the global Renderer and draw nothing without it.
 */
#include "media/button.h"

#include "media/renderer.h"
#include "media/widget_drawing.h"
#include "platform/graphics/draw.h"
#include "platform/input.h"
#include "platform/type_id.h"

namespace mx {

namespace {

// Palette indices of the bevel: outline, light edge, dark edge, face.
constexpr int32_t BUTTON_OUTLINE = 0;
constexpr int32_t BUTTON_LIGHT = 15;
constexpr int32_t BUTTON_DARK = 8;
constexpr int32_t BUTTON_FACE = 7;

}  // namespace

const TTypeId& TButton::StaticType() {
  static const TTypeId& type = DefineType<TButton>()
                                   .MX_FIELD(Caption)
                                   .MX_FIELD(X)
                                   .MX_FIELD(Y)
                                   .MX_FIELD(W)
                                   .MX_FIELD(H)
                                   .MX_METHOD(Draw)
                                   .MX_METHOD(Focus);
  return type;
}

Ref<TButton> TButton::Create(const std::string& caption, int32_t x, int32_t y, int32_t w, int32_t h) {
  Ref<TButton> button = New<TButton>();
  button->Caption = caption;
  button->X = x;
  button->Y = y;
  button->W = w;
  button->H = h;
  return button;
}

void TButton::Draw(bool pressed) {
  if (!Renderer) return;
  TRenderer& r = *Renderer;
  const TDrawStateSaver keep;
  // Pressing insets the bevel by one pixel. With W = 80 the light rectangle is 80 wide and hides
  // the outline when released, but 78 wide when pressed, which leaves a dark frame around it.
  const int32_t p = pressed ? 1 : 0;
  r.SetViewPrt(X, Y, W, H, 1);
  r.SetColor16(BUTTON_OUTLINE);
  r.DrawRec(X, Y, W, H);
  r.SetColor16(BUTTON_LIGHT);
  r.DrawRec(X + p, Y + p, W - 2 * p, H - 2 * p);
  r.SetColor16(BUTTON_DARK);
  r.DrawRec(X + p + 1, Y + p + 1, W - 2 * p - 1, H - 2 * p - 1);
  r.SetColor16(BUTTON_FACE);
  // One pixel narrower and lower than the dark rectangle at the same corner, so dark remains only
  // at the right and bottom.
  r.DrawRec(X + p + 1, Y + p + 1, W - 2 * p - 2, H - 2 * p - 2);
  r.SetColor16(BUTTON_OUTLINE);
  r.DrawTxt(Caption, X + (W - TextWidth(Caption)) / 2, Y + (H - TextHeight()) / 2, 0);
}

int32_t TButton::Focus() {
  if (!Renderer) return KEY_ESCAPE;
  DrawGrabbedWindow(GrabWholeWindow());
  Draw(true);
  Renderer->Refresh();
  // The button is still drawn pressed on return; showing it released is up to the caller.
  return WaitKey();
}

}  // namespace mx
