/*
 * Edits one line of text in place, with a frame loop that ends on Enter, Tab or Escape. EditText
 * splits the text at the cursor into a TEditCursor, and EditKey changes that split by at most one
 * key per frame. Each frame joins the halves into Text again, so that Draw shows the current
 * state, and shifts the text sideways to keep the cursor in the field.
 */
#include "media/edit.h"

#include "core/key_repeat.h"
#include "media/renderer.h"
#include "media/widget_drawing.h"
#include "platform/graphics/draw.h"
#include "platform/input.h"
#include "platform/type_id.h"

namespace mx {

namespace {

// Frames of a cursor cycle, and of it the frames that show it.
constexpr int32_t BLINK_CYCLE = 60;
constexpr int32_t BLINK_SHOWN = 30;
// A held Delete repeats every frame once it was held this long.
constexpr int32_t DELETE_REPEAT_FRAMES = 21;

// The text split at the cursor, with the counters the keys reset.
struct TEditCursor {
  // The whole text is Left + Right at any time, and the cursor stands between them; moving it
  // carries characters from one half to the other.
  std::string Left, Right;
  int32_t Blink = 0;
  // Frames counted since the last reset. Only the cursor keys and a fresh press of Delete set it
  // to 0.
  int32_t Repeat = 0;

  void DeleteRight() {
    if (!Right.empty()) Right.erase(0, 1);
    Blink = 0;
  }
};

// One frame's key; 13 or 27 when it ends the edit, else 0.
int32_t EditKey(TEditCursor& c, int32_t filter) {
  if (KeyRepeatHit(KEY_LEFT, KEY_REPEAT_DELAY, KEY_REPEAT_STEP)) {
    if (!c.Left.empty()) {
      c.Right.insert(c.Right.begin(), c.Left.back());
      c.Left.pop_back();
    }
    // A blink count of 0 starts the shown part of the cycle, so the cursor is visible right after
    // it moved.
    c.Blink = c.Repeat = 0;
  } else if (KeyRepeatHit(KEY_RIGHT, KEY_REPEAT_DELAY, KEY_REPEAT_STEP)) {
    if (!c.Right.empty()) {
      c.Left.push_back(c.Right.front());
      c.Right.erase(0, 1);
    }
    c.Blink = c.Repeat = 0;
  } else if (KeyHit(KEY_HOME)) {
    c.Right = c.Left + c.Right;
    c.Left.clear();
    c.Blink = 0;
  } else if (KeyHit(KEY_END)) {
    c.Left += c.Right;
    c.Right.clear();
    c.Blink = 0;
  } else if (KeyHit(KEY_DELETE)) {
    c.DeleteRight();
    c.Repeat = 0;
  } else if (KeyDown(KEY_DELETE) && c.Repeat >= DELETE_REPEAT_FRAMES) {
    // Repeat is not reset here, so from the 21st frame after the press each further frame deletes
    // another character while the key is held.
    c.DeleteRight();
  } else {
    // Characters are read only in frames where no key above was handled.
    const int ch = GetChar();
    if (ch == KEY_BACKSPACE) {
      if (!c.Left.empty()) c.Left.pop_back();
      c.Blink = 0;
    } else if (ch == KEY_ENTER || ch == KEY_TAB) {
      // Tab ends the edit as Enter does, so callers cannot tell the two apart.
      return KEY_ENTER;
    } else if (ch == KEY_ESCAPE) {
      return KEY_ESCAPE;
    } else if (ch > 31 && (filter == 0 || (ch >= '0' && ch <= '9'))) {
      c.Left.push_back(static_cast<char>(ch));
    }
  }
  return 0;
}

}  // namespace

const TTypeId& TEdit::StaticType() {
  static const TTypeId& type = DefineType<TEdit>()
                                   .MX_FIELD(Text)
                                   .MX_FIELD(TextColor)
                                   .MX_FIELD(BackColor)
                                   .MX_FIELD(X)
                                   .MX_FIELD(Y)
                                   .MX_FIELD(W)
                                   .MX_FIELD(H)
                                   .MX_FIELD(Filter)
                                   .MX_FIELD(DrawBorder)
                                   .MX_METHOD(Draw)
                                   .MX_METHOD(EditText);
  return type;
}

Ref<TEdit> TEdit::Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t textColor, int32_t backColor) {
  Ref<TEdit> edit = New<TEdit>();
  edit->X = x;
  edit->Y = y;
  edit->W = w;
  edit->H = h;
  edit->TextColor = textColor;
  edit->BackColor = backColor;
  return edit;
}

void TEdit::Draw(int32_t offset) {
  if (!Renderer) return;
  TRenderer& r = *Renderer;
  const TDrawStateSaver keep;
  r.SetColorValue(TextColor);
  // Drawn before the view is narrowed to the field, because the border lies one pixel outside it.
  if (DrawBorder) r.DrawRec(X - 1.0f, Y - 1.0f, W + 2.0f, H + 2.0f);
  r.SetViewPrt(X, Y, W, H, 1);
  if (BackColor >= 0) {
    r.SetColorValue(BackColor);
    r.DrawRec(X, Y, W, H);
    r.SetColorValue(TextColor);
  }
  r.DrawTxt(Text, X + offset, Y, 0);
}

int32_t TEdit::EditText() {
  if (!Renderer) return KEY_ESCAPE;
  ClearKeyHits();
  const Ref<TImage> back = GrabWholeWindow();
  const TColorSaver color;
  // Text is overwritten in each frame of the edit, so Escape needs this copy to bring the old
  // content back.
  const std::string entry = Text;
  TEditCursor c{Text, {}};
  // Screen position where the text begins. With X = 100, W = 50 and 70 pixels of text left of the
  // cursor, the cursor would stand at 170, so tx falls to 80 and Draw gets an offset of -20.
  int32_t tx = X, result = 0;
  for (;;) {
    ++c.Repeat;
    color.Restore();
    // Putting back the window as it was before the edit removes the last frame's text and cursor,
    // which matters when a negative BackColor leaves the field unfilled.
    DrawGrabbedWindow(back);
    Text = c.Left + c.Right;
    Draw(tx - X);
    if (c.Blink < BLINK_SHOWN) {
      // Set again because Draw restores the drawing state when it returns.
      Renderer->SetColorValue(TextColor);
      Renderer->DrawRec(static_cast<float>(tx + TextWidth(c.Left)), Y, 1, H);
    }
    result = EditKey(c, Filter);
    if (result) break;
    while (tx + TextWidth(c.Left) < X) ++tx;
    while (tx + TextWidth(c.Left) > X + W) --tx;
    c.Blink = (c.Blink + 1) % BLINK_CYCLE;
    Renderer->Refresh();
  }
  color.Restore();
  ClearKeyHits();
  Text = result == KEY_ENTER ? c.Left + c.Right : entry;
  return result;
}

}  // namespace mx
