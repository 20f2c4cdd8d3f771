/*
 * Saves drawing state on construction and restores it on destruction, and copies the window into
 * an image to draw back later.
 */
#include "media/widget_drawing.h"

#include "media/renderer.h"
#include "platform/graphics/draw.h"
#include "platform/graphics/graphics.h"

namespace mx {

TColorSaver::TColorSaver() { GetColor(_R, _G, _B); }
void TColorSaver::Restore() const { SetColor(_R, _G, _B); }

TDrawStateSaver::TDrawStateSaver() { GetViewport(_X, _Y, _W, _H); }
// The colour needs no line here: _Color is destroyed after this body.
TDrawStateSaver::~TDrawStateSaver() { SetViewport(_X, _Y, _W, _H); }

Ref<TImage> GrabWholeWindow() { return GrabImage(0, 0, GraphicsWidth(), GraphicsHeight(), 0); }

void DrawGrabbedWindow(const Ref<TImage>& picture) {
  const TColorSaver color;
  SetColor(255, 255, 255);
  Renderer->DrawImgUnscaled(picture, 0, 0, 0);
}

}  // namespace mx
