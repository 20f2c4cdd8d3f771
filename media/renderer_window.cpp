// Windows from the 3 by 3 window picture or as a bevel, titled windows, separators and
// message boxes.
#include "core/global_consts.h"
#include "core/input_handler.h"
#include "media/renderer.h"
#include "media/truncate.h"
#include "platform/events.h"
#include "platform/graphics/draw.h"
#include "platform/system.h"

namespace mx {

namespace {

// How long a waiting message sleeps between looks at the input.
constexpr int WAIT_STEP_MS = 16;

// Puts the drawing colour back when it goes.
class TColorKeeper {
public:
  TColorKeeper() { GetColor(_R, _G, _B); }
  ~TColorKeeper() { SetColor(_R, _G, _B); }
  // A copy would set the colour a second time when it goes.
  TColorKeeper(const TColorKeeper&) = delete;

private:
  int _R, _G, _B;
};

}  // namespace

// The rectangle given is the inside; the frame of 8 by 8 cells lies around it. Cells 0 to 8 run
// row by row through the picture, with 4 as the filling.
void TRenderer::_DrawWindowTiles(float x, float y, float w, float h) {
  // Rounded up to whole cells: a width of 100 takes 13 columns, or 104 units, and the viewport
  // cuts off the last 4.
  const int32_t columns = (Int(w) + 7) / 8, rows = (Int(h) + 7) / 8;
  SetViewPrt(x, y, w, h, 1);
  for (int32_t i = 0; i < rows; ++i)
    for (int32_t j = 0; j < columns; ++j) DrawImg(WindowImg, x + 8.0f * j, y + 8.0f * i, 4);
  // Taller by a cell above and below but no wider than the inside, so the last edge cell cannot
  // run into a corner.
  SetViewPrt(x, y - 8, w, h + 16, 1);
  for (int32_t j = 0; j < columns; ++j) {
    DrawImg(WindowImg, x + 8.0f * j, y - 8, 1);
    DrawImg(WindowImg, x + 8.0f * j, y + h, 7);
  }
  SetViewPrt(x - 8, y, w + 16, h, 1);
  for (int32_t i = 0; i < rows; ++i) {
    DrawImg(WindowImg, x - 8, y + 8.0f * i, 3);
    DrawImg(WindowImg, x + w, y + 8.0f * i, 5);
  }
  // The corners lie outside all the viewports used so far. The full screen also stays set
  // afterwards, so a caller with a viewport of its own must save it.
  SetViewPrt(0, 0, Width, Height, 1);
  DrawImg(WindowImg, x - 8, y - 8, 0);
  DrawImg(WindowImg, x + w, y - 8, 2);
  DrawImg(WindowImg, x - 8, y + h, 6);
  DrawImg(WindowImg, x + w, y + h, 8);
}

void TRenderer::_DrawWindowBevel(float x, float y, float w, float h) {
  const TColorKeeper keep;
  const TGlobalConsts& c = *GlobalConsts;
  struct TStep {
    int32_t Color;
    float X, Y, W, H;
  };
  // Order matters, as later rectangles cover earlier ones: the broad base comes first, then the
  // light and dark edges, and the inside last. The frame reaches 7 units beyond each side.
  const TStep steps[] = {
      {c.WIN_COLOR2, x - 5, y - 5, w + 10, h + 10},    {c.WIN_COLOR2, x - 6, y - 6, 1, 1},
      {c.WIN_COLOR3, x - 5, y - 7, w + 11, 2},         {c.WIN_COLOR3, x - 6, y - 7, 1, 1},
      {c.WIN_COLOR3, x - 2, y, 2, h},                  {c.WIN_COLOR3, x, y + h, w, 2},
      {c.WIN_COLOR3, x + w + 5, y - 6, 2, h + 12},     {c.WIN_COLOR3, x + w + 4, y + h + 5, 2, 2},
      {c.WIN_COLOR1, x, y - 2, w, 2},                  {c.WIN_COLOR1, x + w, y, 2, h},
      {c.WIN_COLOR1, x - 7, y - 6, 1, 1},              {c.WIN_COLOR1, x - 5, y - 5, 1, 1},
      {c.WIN_COLOR1, x - 7, y - 5, 2, h + 11},         {c.WIN_COLOR1, x - 6, y + h + 5, w + 10, 2},
      {c.WIN_COLOR1, x + w + 4, y + h + 6, 1, 1},      {c.WIN_BACKCOLOR, x, y, w, h},
  };
  for (const TStep& s : steps) {
    SetColor16(s.Color);
    DrawRec(s.X, s.Y, s.W, s.H);
  }
}

void TRenderer::DrawWindow(float x, float y, float w, float h) {
  if (WindowImg)
    _DrawWindowTiles(x, y, w, h);
  else
    _DrawWindowBevel(x, y, w, h);
}

void TRenderer::DrawTitledWindow(const std::string& title, float x, float y, float w, float h) {
  const TColorKeeper keep;
  // Saved in window pixels, hence restored with SetViewport and not SetViewPrt. Both the tiled
  // window and the title below change it.
  int vx, vy, vw, vh;
  GetViewport(vx, vy, vw, vh);
  // The window starts 12 units higher and is 12 taller, so the body still begins at y and the
  // title strip lies above it, from y - 14 to y.
  DrawWindow(x, y - 12, w, h + 12);
  SetColor16(GlobalConsts->WIN_COLOR2);
  DrawRec(x - 2, y - 14, w + 4, 14);
  SetColor16(GlobalConsts->WIN_COLOR1);
  DrawRec(x, y - 2, w, 2);
  // A title wider than the window starts left of x when centred, and this cuts it on both sides.
  SetViewPrt(x, y - 14, w, h, 1);
  SetColor16(GlobalConsts->WIN_TITLECOLOR);
  DrawTxt(title, x + Int((w - TextWidth(title)) / 2), y - 14, 0);
  SetViewport(vx, vy, vw, vh);
}

// The end pieces lie on the bevel's 2-unit inner edges at x - 2 and x + w, so the separator joins
// the frame.
void TRenderer::DrawWindowLineH(float x, float y, float w) {
  const TColorKeeper keep;
  SetColor16(GlobalConsts->WIN_COLOR2);
  DrawRec(x - 2, y, 2, 3);
  DrawRec(x + w, y, 2, 3);
  SetColor16(GlobalConsts->WIN_COLOR3);
  DrawRec(x - 1, y, w + 2, 1);
  DrawRec(x, y + 1, w, 1);
  SetColor16(GlobalConsts->WIN_COLOR1);
  DrawRec(x - 1, y + 2, w + 2, 1);
  DrawRec(x, y + 3, w, 1);
}

void TRenderer::DrawMsg(const std::string& text) {
  // The 4 is twice the padding of 2 handed to DrawMsgEx; the message is only centred while the two
  // agree.
  const float x = static_cast<float>(Int((Width - (TextWidth(text) + 4)) / 2));
  const float y = static_cast<float>(Int((Height - (TextHeight() + 4)) / 2));
  DrawMsgEx(text, x, y, 2, 2);
}

void TRenderer::DrawMsgEx(const std::string& text, float x, float y, float padX, float padY) {
  DrawWindow(x, y, static_cast<float>(Int(TextWidth(text) + 2 * padX)),
             static_cast<float>(Int(TextHeight() + 2 * padY)));
  const TColorKeeper keep;
  SetColor16(GlobalConsts->WIN_TEXTCOLOR);
  DrawTxt(text, x + padX, y + padY, GlobalConsts->WIN_TEXTSHADOW);
}

void TRenderer::ShowMsg(const std::string& text, int32_t wait) {
  DrawMsg(text);
  Refresh();
  // Without an input handler nothing could end the wait.
  if (!wait || !InputHandler) return;
  // Drops input from before the message, or the key press that led to it could close it at once.
  InputHandler->Flush();
  for (;;) {
    // System events are polled in each pass so that new input can arrive while the loop holds up
    // the program.
    PollSystemEvents();
    if (InputHandler->GotAnyInput()) return;
    Delay(WAIT_STEP_MS);
  }
}

}  // namespace mx
