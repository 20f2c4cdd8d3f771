/*
 * Draws a button on a test screen and checks single pixels of its bevel, face and caption, then
 * lets it take the focus and checks what it shows and returns. The fixture's clock runs scripted
 * steps during the button's own sleeps, which is how a frame is grabbed and a key tapped while
 * Focus is still running.
 */
#include "media/button.h"

#include "widget_fixture.h"

namespace mx {
namespace {

using test::TWidgetFixture;

class ButtonTest : public TWidgetFixture {};

constexpr uint32_t OUTLINE = 0xFF0000FFu, LIGHT = test::WHITE, DARK = 0xFF808080u, FACE = 0xFFC0C0C0u;

TEST_F(ButtonTest, BevelRaisedAndPressed) {
  struct TCase {
    bool Pressed;
    int X, Y;
    uint32_t Pixel;
  };
  const TCase cases[] = {
      {false, 20, 20, LIGHT}, {false, 20, 30, LIGHT}, {false, 49, 30, DARK},   {false, 49, 21, DARK},
      {false, 48, 29, FACE},  {true, 20, 20, OUTLINE}, {true, 49, 30, OUTLINE}, {true, 21, 21, LIGHT},
      {true, 48, 29, DARK},   {true, 47, 28, FACE},    {true, 22, 22, FACE},
  };
  TRenderer& r = OpenScreen();
  Ref<TButton> button = TButton::Create("AB", 20, 20, 30, 11);
  // The button covers x 20 to 49 and y 20 to 30, so the cases probe its corners and the rings
  // inside them.
  for (const bool pressed : {false, true}) {
    button->Draw(pressed);
    r.DrawRec(100, 100, 1, 1);
    Ref<TPixmap> f = Frame();
    for (const TCase& c : cases)
      if (c.Pressed == pressed) EXPECT_EQ(f->ReadPixel(c.X, c.Y), c.Pixel) << pressed << " " << c.X << "," << c.Y;
    // The caption is centred, 20 + (30 - 8) / 2 and 20 + (11 - 3) / 2, and does not move.
    EXPECT_EQ(GlyphAt(*f, 31, 24), 'A');
    // Glyphs are 4 wide, so B takes x 35 to 38; this is its last column and row.
    EXPECT_EQ(GlyphAt(*f, 38, 26), 'B');
    EXPECT_EQ(f->ReadPixel(30, 24), FACE);
    EXPECT_EQ(f->ReadPixel(100, 100), 0xFF123456u);  // colour and viewport put back
  }
}

TEST_F(ButtonTest, FocusShowsItPressedAndReturnsTheNextKey) {
  OpenScreen();
  Ref<TButton> button = TButton::Create("", 20, 20, 30, 11);
  test::Tap(SDL_SCANCODE_SPACE);  // pending before the focus: forgotten
  Ref<TPixmap> shown;
  // Focus does not return until a key arrives, so the frame must be taken from inside its loop,
  // before Tab.
  Clock.At[2] = [&] {
    shown = Frame();
    test::Tap(SDL_SCANCODE_TAB);
  };
  EXPECT_EQ(button->Focus(), KEY_TAB);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->ReadPixel(20, 20), OUTLINE);
  EXPECT_EQ(shown->ReadPixel(10, 10), test::SCREEN);
}

}  // namespace
}  // namespace mx
