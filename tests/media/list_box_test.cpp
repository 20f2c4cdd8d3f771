/*
 * Checks the list box and the combo box built on the same items: how keys move the selection and
 * the scroll position, what each ending key does to them, and what is drawn with and without the
 * focus. Key tests go through the Focus helper, which scripts the taps on the fixture's clock and
 * then enters the box's own loop. Drawing tests set SelItem and TopItem directly and read pixels
 * from a frame.
 */
#include "media/list_box.h"

#include "widget_fixture.h"

namespace mx {
namespace {

using test::TWidgetFixture;

constexpr uint32_t BACK = 0xFF0000FFu, FOCUSED_BAR = 0xFF800000u, BAR = 0xFFC0C0C0u;

std::vector<std::string> Letters(int n) {
  std::vector<std::string> items;
  // Builds one-character strings; up to 26 entries stay within A to Z.
  for (int i = 0; i < n; ++i) items.emplace_back(1, static_cast<char>('A' + i));
  return items;
}

class ListBoxTest : public TWidgetFixture {
protected:
  // Each key is tapped in a frame of its own, then the last one ends the focus.
  int32_t Focus(TListBox& box, const std::vector<int>& keys) {
    // Restarts the step numbers, so that each call can script its keys from step 1 and no step of
    // an earlier call is left over.
    Clock.Delays.clear();
    Clock.At.clear();
    size_t at = 1;
    for (int key : keys) {
      Clock.Press(at, key);
      at += 2;
    }
    // The list of keys must finish with one that ends the focus, or this call would not return.
    return box.Focus();
  }
};

TEST_F(ListBoxTest, NavigationKeysMoveSelectionAndTopItem) {
  struct TCase {
    int Key;
    int32_t Sel, Top;
  };
  // 25 entries, 4 visible.
  const TCase steps[] = {
      {SDL_SCANCODE_END, 24, 21},     {SDL_SCANCODE_PAGEUP, 20, 20}, {SDL_SCANCODE_UP, 19, 19},
      {SDL_SCANCODE_DOWN, 20, 19},    {SDL_SCANCODE_PAGEDOWN, 24, 21}, {SDL_SCANCODE_DOWN, 24, 21},
      {SDL_SCANCODE_HOME, 0, 0},      {SDL_SCANCODE_UP, 0, 0},        {SDL_SCANCODE_PAGEDOWN, 4, 1},
      {SDL_SCANCODE_PAGEUP, 0, 0},
  };
  OpenScreen();
  Ref<TListBox> box = TListBox::Create(40, 40, 60, 40, 10);
  EXPECT_EQ(box->MaxLines, 4);
  box->SetItems(Letters(25));
  EXPECT_EQ(box->ItemCount, 25);
  // The box is kept between steps, so each row starts from the one before. The last possible top
  // is 25 - 4 = 21. Page Up from 24 goes to 20, above the top of 21, so the top follows to 20;
  // Page Down from 0 goes to 4, and the top becomes 1 to keep it on the last line.
  for (const TCase& s : steps) {
    SCOPED_TRACE(s.Key);
    EXPECT_EQ(Focus(*box, {s.Key, SDL_SCANCODE_RETURN}), KEY_ENTER);
    EXPECT_EQ(box->SelItem, s.Sel);
    EXPECT_EQ(box->TopItem, s.Top);
    // Enter reports a change even where the selection stayed put, as with Down on entry 24.
    // Reading the flag clears it.
    EXPECT_EQ(box->Changed(), 1);
    EXPECT_EQ(box->Changed(), 0);
  }
  EXPECT_EQ(box->GetSelected(), "A");
  // Leaving with Tab reports no change.
  EXPECT_EQ(Focus(*box, {SDL_SCANCODE_TAB}), KEY_TAB);
  EXPECT_EQ(box->Changed(), 0);
}

TEST_F(ListBoxTest, EscapePutsBackTheSelectionButNotTheTopItem) {
  OpenScreen();
  Ref<TListBox> box = TListBox::Create(40, 40, 60, 40, 10);
  box->SetItems(Letters(25));
  EXPECT_EQ(Focus(*box, {SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}), KEY_ENTER);
  // End moves to entry 24 with top 21, then Escape returns to entry 1, where this focus began. The
  // selection is therefore outside the visible lines afterwards.
  EXPECT_EQ(Focus(*box, {SDL_SCANCODE_END, SDL_SCANCODE_ESCAPE}), KEY_ESCAPE);
  EXPECT_EQ(box->SelItem, 1);
  EXPECT_EQ(box->TopItem, 21);
}

TEST_F(ListBoxTest, AnEmptyBoxKeepsEntryZero) {
  OpenScreen();
  Ref<TListBox> box = TListBox::Create(40, 40, 60, 40, 10);
  // With no entries, End and Page Down must not leave the selection at -1 or move it past 0.
  EXPECT_EQ(Focus(*box, {SDL_SCANCODE_END, SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}), KEY_ENTER);
  EXPECT_EQ(box->SelItem, 0);
  EXPECT_EQ(box->TopItem, 0);
  EXPECT_EQ(box->GetSelected(), "");
  box->Draw(true);
  Ref<TPixmap> f = Frame();
  EXPECT_EQ(f->ReadPixel(40, 40), BACK);  // no bar
  EXPECT_EQ(f->ReadPixel(99, 79), BACK);
  EXPECT_EQ(f->ReadPixel(39, 39), test::BLACK);
  EXPECT_EQ(f->ReadPixel(100, 80), test::BLACK);
  // A cell height of 0 shows nothing instead of dividing by it.
  EXPECT_EQ(TListBox::Create(0, 0, 10, 10, 0)->MaxLines, 0);
}

TEST_F(ListBoxTest, DrawShowsVisibleEntriesAndTheBar) {
  TRenderer& r = OpenScreen();
  Ref<TListBox> box = TListBox::Create(40, 40, 60, 40, 10);
  box->SetItems(Letters(25));
  box->TopItem = 2;
  // With entry 2 on top, entry 3 is on the second line, y 50 to 59, which is where the bar is
  // probed. The fourth and last line starts at y 70 and shows F.
  box->SelItem = 3;
  for (const bool focused : {true, false}) {
    box->Draw(focused);
    // Shows that Draw put the colour and viewport back, for either focus state.
    r.DrawRec(200, 200, 1, 1);
    Ref<TPixmap> f = Frame();
    EXPECT_EQ(GlyphAt(*f, 40, 40), 'C');
    EXPECT_EQ(f->ReadPixel(70, 55), focused ? FOCUSED_BAR : BAR);
    EXPECT_EQ(GlyphAt(*f, 41, 51), 'D');  // in the background colour on the bar
    EXPECT_EQ(f->ReadPixel(40, 53), focused ? FOCUSED_BAR : BAR);
    EXPECT_EQ(GlyphAt(*f, 40, 70), 'F');
    EXPECT_EQ(f->ReadPixel(40, 73), BACK);
    EXPECT_EQ(f->ReadPixel(39, 39), test::BLACK);
    EXPECT_EQ(f->ReadPixel(40, 81), test::SCREEN);
    EXPECT_EQ(f->ReadPixel(200, 200), 0xFF123456u);
  }
  box->SetItems(Letters(2));
  box->Draw(true);
  EXPECT_EQ(Frame()->ReadPixel(40, 60), BACK);  // fewer entries than lines
}

TEST_F(ListBoxTest, ComboBoxClosedShowsOneLine) {
  OpenScreen();
  Ref<TComboBox> combo = TComboBox::Create(40, 40, 60, 40, 10);
  combo->SetItems(Letters(5));
  combo->SelItem = 2;
  EXPECT_EQ(combo->GetText(), "C");
  // Closed, it takes one line of 10 pixels with a frame around it, y 39 to 50, so y 51 is still
  // the screen.
  combo->Draw(false);
  Ref<TPixmap> f = Frame();
  EXPECT_EQ(GlyphAt(*f, 40, 40), 'C');
  EXPECT_EQ(f->ReadPixel(44, 40), BACK);
  EXPECT_EQ(f->ReadPixel(39, 39), test::WHITE);  // the frame of CellH + 2 rows
  EXPECT_EQ(f->ReadPixel(100, 50), test::WHITE);
  EXPECT_EQ(f->ReadPixel(40, 51), test::SCREEN);
  // Entry 2 is now the third line, y 60 to 69, so the bar is found at y 65.
  combo->Draw(true);  // open it is the list
  f = Frame();
  EXPECT_EQ(GlyphAt(*f, 40, 40), 'A');
  EXPECT_EQ(f->ReadPixel(70, 65), FOCUSED_BAR);
}

}  // namespace
}  // namespace mx
