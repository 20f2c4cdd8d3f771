/*
 * Drives the single-line text field with scripted typing and keys, then checks the resulting text,
 * the returned key and the drawn pixels. EditText runs its own loop until an ending key, so input
 * has to be queued beforehand on the fixture's clock, whose numbered steps fire during the loop's
 * sleeps. Text is set before the call and read after it, while the frames needed for scrolling are
 * grabbed in between.
 */
#include "media/edit.h"

#include "widget_fixture.h"

namespace mx {
namespace {

using test::TWidgetFixture;

class EditTest : public TWidgetFixture {};

TEST_F(EditTest, TypedCharactersAndTheEndingKey) {
  struct TCase {
    int32_t Filter;
    const char* Typed;
    int EndKey;
    const char* Text;
    int32_t Result;
  };
  const TCase cases[] = {
      {0, "ab ", SDL_SCANCODE_RETURN, "12ab ", 13},
      {1, "a5b9", SDL_SCANCODE_RETURN, "1259", 13},
      {0, "x", SDL_SCANCODE_TAB, "12x", 13},
      {0, "xy", SDL_SCANCODE_ESCAPE, "12", 27},
      {0, "", SDL_SCANCODE_BACKSPACE, "1", 13},
  };
  TRenderer& r = OpenScreen();
  // Typing is added after the preset "12". Filter 1 lets only the digits of "a5b9" through, giving
  // "1259", and Escape brings back "12" and returns 27. Tab returns 13 just as Return does.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    Ref<TEdit> edit = TEdit::Create(10, 10, 100, 3, 0xFFFFFF, 0x808080);
    edit->Text = "12";
    edit->Filter = c.Filter;
    test::Type("zz");  // pending before the edit: forgotten
    Clock.Delays.clear();
    Clock.At.clear();
    Clock.At[1] = [&] { test::Type(c.Typed); };
    Clock.Press(2, c.EndKey);
    // Backspace edits instead of ending, so this row needs a Return two steps later or the loop
    // would not finish.
    if (c.EndKey == SDL_SCANCODE_BACKSPACE) Clock.Press(4, SDL_SCANCODE_RETURN);
    EXPECT_EQ(edit->EditText(), c.Result);
    EXPECT_EQ(edit->Text, c.Text);
    EXPECT_EQ(r.GetColorValue(), 0x123456);
  }
}

TEST_F(EditTest, CursorKeysMoveThroughTheText) {
  OpenScreen();
  Ref<TEdit> edit = TEdit::Create(10, 10, 100, 3, 0xFFFFFF, -1);
  edit->Text = "abcd";
  const int keys[] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_DELETE,
                      SDL_SCANCODE_HOME, 0,                 SDL_SCANCODE_END,       0,
                      SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN};
  size_t at = 1;
  for (int key : keys) {
    if (key) Clock.Press(at, key);
    else Clock.At[at] = [n = at] { test::Type(n < 12 ? "X" : "Y"); };
    at += 2;
  }
  // a|bcd, ab|cd, a|cd, a|d, |ad, X|ad, Xad|, XadY| (Right at the end moves nothing).
  EXPECT_EQ(edit->EditText(), 13);
  EXPECT_EQ(edit->Text, "XadY");
}

TEST_F(EditTest, HeldDeleteRepeatsEveryFrameAfterTwentyFrames) {
  OpenScreen();
  Ref<TEdit> edit = TEdit::Create(10, 10, 200, 3, 0xFFFFFF, -1);
  const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
  edit->Text = text;
  Clock.Press(1, SDL_SCANCODE_HOME);
  // Held for the 30 frames after the second sleep: the hit, then frames 21 to 29 after it.
  Clock.Chain(2, [] { test::Key(SDL_SCANCODE_DELETE, true); });
  // The key has to be released before Return at step 33, as each further frame held would delete
  // another character.
  Clock.Chain(32, [] { test::Key(SDL_SCANCODE_DELETE, false); });
  Clock.Press(33, SDL_SCANCODE_RETURN);
  EXPECT_EQ(edit->EditText(), 13);
  // One hit and nine repeats remove ten characters, leaving the text from "k" on.
  EXPECT_EQ(edit->Text, text.substr(10));
}

TEST_F(EditTest, TheFieldScrollsToKeepTheCursorInside) {
  OpenScreen();
  // Five glyphs of 4 pixels fit; eight are typed.
  Ref<TEdit> edit = TEdit::Create(10, 10, 20, 3, 0xFFFFFF, 0x808080);
  edit->DrawBorder = 1;
  Ref<TPixmap> typed, home;
  // All eight characters arrive in one step. D to H then fill x 10 to 29, five times 4 pixels, and
  // the cursor stands at x 30, just past the field. Home has to scroll the text back to A.
  Clock.At[1] = [] { test::Type("ABCDEFGH"); };
  Clock.At[12] = [&] { typed = Frame(); };
  Clock.Press(13, SDL_SCANCODE_HOME);
  Clock.At[16] = [&] { home = Frame(); };
  Clock.Press(17, SDL_SCANCODE_RETURN);
  EXPECT_EQ(edit->EditText(), 13);
  ASSERT_TRUE(typed && home);
  EXPECT_EQ(GlyphAt(*typed, 10, 10), 'D');  // the text starts 2 pixels left of the field
  EXPECT_EQ(GlyphAt(*typed, 29, 12), 'H');
  EXPECT_EQ(typed->ReadPixel(30, 11), test::WHITE);  // the cursor at the right edge
  EXPECT_EQ(typed->ReadPixel(9, 9), test::WHITE);  // the border
  EXPECT_EQ(typed->ReadPixel(30, 13), test::WHITE);
  EXPECT_EQ(typed->ReadPixel(8, 11), test::SCREEN);
  EXPECT_EQ(home->ReadPixel(10, 11), test::WHITE);  // the cursor, before the first glyph
  EXPECT_EQ(GlyphAt(*home, 11, 10), 'A');
  EXPECT_EQ(GlyphAt(*home, 29, 10), 'E');
  EXPECT_EQ(edit->Text, "ABCDEFGH");
}

TEST_F(EditTest, DrawPutsBackColourAndViewport) {
  TRenderer& r = OpenScreen();
  Ref<TEdit> edit = TEdit::Create(10, 10, 8, 3, 0xFFFFFF, -1);
  edit->Text = "ABC";
  // The offset of -4 moves the text left by one glyph, so A is cut off and B and C fill the 8
  // pixels from 10 to 17.
  edit->Draw(-4);
  // Drawn far outside the field, this pixel appears in the old colour only if Draw restored both
  // colour and viewport.
  r.DrawRec(100, 100, 1, 1);
  Ref<TPixmap> f = Frame();
  EXPECT_EQ(GlyphAt(*f, 10, 10), 'B');
  EXPECT_EQ(GlyphAt(*f, 17, 10), 'C');
  EXPECT_EQ(f->ReadPixel(18, 10), test::SCREEN);  // clipped to the field; no background
  EXPECT_EQ(f->ReadPixel(100, 100), 0xFF123456u);
}

}  // namespace
}  // namespace mx
