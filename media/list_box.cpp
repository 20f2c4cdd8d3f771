/*
 * Draws a scrolling text list and runs its keyboard selection. Focus loops over frames: it draws
 * the box, then _FocusKey handles at most one key, moves SelItem through _Select and lets
 * _FollowUp or _FollowDown pull TopItem along until the selection is visible. A non-zero key code
 * ends the loop. The combo box inherits all of this and replaces only the drawing. Because scripts
 * can write the fields, drawing and reading check indices against the items themselves.
 */
#include "media/list_box.h"

#include <algorithm>
#include <utility>

#include "core/global_consts.h"
#include "core/key_repeat.h"
#include "media/renderer.h"
#include "media/widget_drawing.h"
#include "platform/input.h"
#include "platform/type_id.h"

namespace mx {

namespace {

// Palette indices of the selection bar with and without the keyboard.
constexpr int32_t BAR_FOCUSED = 1;
constexpr int32_t BAR_UNFOCUSED = 7;

// Used for the arrow and page keys, so holding one down keeps moving; the other keys are read with
// KeyHit.
bool Repeated(int32_t key) { return KeyRepeatHit(key, KEY_REPEAT_DELAY, KEY_REPEAT_STEP); }

}  // namespace

const TTypeId& TListBox::StaticType() {
  static const TTypeId& type = DefineType<TListBox>()
                                   .MX_FIELD(items)
                                   .MX_FIELD(X)
                                   .MX_FIELD(Y)
                                   .MX_FIELD(W)
                                   .MX_FIELD(H)
                                   .MX_FIELD(TopItem)
                                   .MX_FIELD(SelItem)
                                   .MX_FIELD(MaxLines)
                                   .MX_FIELD(ItemCount)
                                   .MX_FIELD(CellH)
                                   .MX_FIELD(Change)
                                   .MX_METHOD(Changed)
                                   .MX_METHOD(Draw)
                                   .MX_METHOD(GetSelected)
                                   .MX_METHOD(Focus);
  return type;
}

Ref<TListBox> TListBox::Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cellH) {
  Ref<TListBox> box = New<TListBox>();
  box->_Init(x, y, w, h, cellH);
  return box;
}

// MaxLines counts whole lines only: a height of 145 with cells of 10 gives 14. With ItemCount at 0
// the box draws empty until SetItems is called.
void TListBox::_Init(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cellH) {
  X = x;
  Y = y;
  W = w;
  H = h;
  CellH = cellH;
  // A box without a cell height shows no entries rather than dividing by zero.
  MaxLines = cellH > 0 ? h / cellH : 0;
  TopItem = SelItem = ItemCount = 0;
}

// The selection goes back to the first entry because an old index could lie beyond the end of a
// shorter list.
void TListBox::SetItems(const std::vector<std::string>& list) {
  items = list;
  ItemCount = static_cast<int32_t>(items.size());
  TopItem = SelItem = 0;
}

// Reads and clears in one step, so a change is reported once and a second call gives 0.
int32_t TListBox::Changed() { return std::exchange(Change, 0); }

std::string TListBox::GetSelected() const {
  // The fields are open to scripts, so the index is checked against the entries themselves.
  if (ItemCount <= 0 || SelItem < 0 || SelItem >= static_cast<int32_t>(items.size())) return {};
  return items[SelItem];
}

void TListBox::Draw(bool focused) {
  if (!Renderer) return;
  TRenderer& r = *Renderer;
  // Lives to the end of the function, so the colour and viewport changes below are undone on the
  // early return too.
  const TDrawStateSaver keep;
  r.SetColorValue(0);
  // The border lies one pixel outside the box and so has to be drawn before the viewport is
  // narrowed to it. A box of 210 by 140 gets a rectangle of 212 by 142.
  r.DrawRec(X - 1.0f, Y - 1.0f, W + 2.0f, H + 2.0f);
  r.SetViewPrt(X, Y, W, H, 1);
  r.SetColor16(GlobalConsts->WIN_BACKCOLOR);
  r.DrawRec(X, Y, W, H);
  if (ItemCount <= 0) return;
  r.SetColor16(GlobalConsts->WIN_TEXTCOLOR);
  // With 14 lines, 20 entries and TopItem 10, 10 entries are drawn. A TopItem beyond the end makes
  // this negative and the loop does not run.
  const int32_t shown = std::min({MaxLines, ItemCount - TopItem, static_cast<int32_t>(items.size()) - TopItem});
  for (int32_t i = 0; i < shown; ++i)
    if (TopItem + i >= 0) r.DrawTxt(items[TopItem + i], X, static_cast<float>(Y + CellH * i), 0);
  // The bar covers the text drawn by the loop, so the selected entry is drawn again on top in the
  // background colour. SelItem 12 with TopItem 10 and cells of 10 puts it 20 below Y.
  const float barY = static_cast<float>(Y + (SelItem - TopItem) * CellH);
  r.SetColor16(focused ? BAR_FOCUSED : BAR_UNFOCUSED);
  r.DrawRec(X, barY, W, CellH);
  r.SetColor16(GlobalConsts->WIN_BACKCOLOR);
  r.DrawTxt(GetSelected(), X, barY, 0);
}

// Without a renderer the caller gets Escape, as if the user had cancelled. Draw is virtual, so a
// combo box shows itself open while it has the keyboard.
int32_t TListBox::Focus() {
  if (!Renderer) return KEY_ESCAPE;
  const Ref<TImage> back = GrabWholeWindow();
  const int32_t entry = SelItem;
  int32_t result = 0;
  while (!result) {
    DrawGrabbedWindow(back);
    Draw(true);
    Renderer->Refresh();
    result = _FocusKey(entry);
  }
  // Drops the remaining key hits so that the caller does not react to them as well.
  ClearKeyHits();
  return result;
}

// One frame's key; the code that ends the selection, else 0.
int32_t TListBox::_FocusKey(int32_t entry) {
  if (Repeated(KEY_UP)) {
    _Select(SelItem > 0 ? SelItem - 1 : SelItem);
    _FollowUp();
  } else if (Repeated(KEY_DOWN)) {
    _Select(SelItem < ItemCount - 1 ? SelItem + 1 : SelItem);
    _FollowDown();
  } else if (Repeated(KEY_PAGEUP)) {
    _Select(std::max(SelItem - MaxLines, 0));
    _FollowUp();
  } else if (Repeated(KEY_PAGEDOWN)) {
    // From entry 15 of 20 with 14 lines, the target 29 is limited to 19, the last index.
    _Select(std::min(SelItem + MaxLines, ItemCount - 1));
    _FollowDown();
  } else if (KeyHit(KEY_HOME)) {
    _Select(0);
    TopItem = 0;
  } else if (KeyHit(KEY_END)) {
    _Select(ItemCount - 1);
    _FollowDown();
  } else if (KeyHit(KEY_ESCAPE)) {
    SelItem = entry;
    return KEY_ESCAPE;
  } else if (KeyHit(KEY_TAB)) {
    return KEY_TAB;
  } else if (KeyHit(KEY_ENTER)) {
    return KEY_ENTER;
  }
  return 0;
}

// An empty list keeps entry 0 selected instead of going to -1.
void TListBox::_Select(int32_t item) {
  SelItem = std::max(item, 0);
  Change = 1;
}

// Scrolls no further than needed: the selection ends up on the top line, or TopItem stays if it
// was already low enough.
void TListBox::_FollowUp() {
  while (SelItem < TopItem) --TopItem;
}

// The counterpart for the bottom line: with 14 lines and SelItem 19, TopItem stops at 6, since 6 +
// 14 - 1 = 19.
void TListBox::_FollowDown() {
  while (TopItem + MaxLines - 1 < SelItem) ++TopItem;
}

const TTypeId& TComboBox::StaticType() {
  static const TTypeId& type = DefineType<TComboBox>().MX_METHOD(GetText);
  return type;
}

// Repeats the base's steps because the base's Create would make a plain TListBox.
Ref<TComboBox> TComboBox::Create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cellH) {
  Ref<TComboBox> box = New<TComboBox>();
  box->_Init(x, y, w, h, cellH);
  return box;
}

// The base's focused flag means open here, which is how Focus opens the box by passing true.
// Closed, the frame is CellH high and H plays no part.
void TComboBox::Draw(bool open) {
  if (open) {
    TListBox::Draw(true);
    return;
  }
  if (!Renderer) return;
  TRenderer& r = *Renderer;
  const TDrawStateSaver keep;
  r.SetColor16(GlobalConsts->WIN_TEXTCOLOR);
  r.DrawRec(X - 1.0f, Y - 1.0f, W + 2.0f, CellH + 2.0f);
  r.SetViewPrt(X, Y, W, CellH, 1);
  r.SetColor16(GlobalConsts->WIN_BACKCOLOR);
  r.DrawRec(X, Y, W, CellH);
  r.SetColor16(GlobalConsts->WIN_TEXTCOLOR);
  r.DrawTxt(GetSelected(), X, Y, 0);
}

// Empty for a box without entries, which its callers never show.
std::string TComboBox::GetText() const { return GetSelected(); }

}  // namespace mx
