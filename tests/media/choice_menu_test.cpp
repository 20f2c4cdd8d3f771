#include "media/choice_menu.h"

#include "widget_fixture.h"

namespace mx {
namespace {

using test::TWidgetFixture;

void MoveMouse(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  DispatchEvent(e);
}

void Click(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  DispatchEvent(e);
  e.type = SDL_MOUSEBUTTONUP;
  DispatchEvent(e);
}

// A 20-pixel title over options of 8 pixels gives w 32 and a window 48 wide at x 136; items
// are 7 high (font 3 + 4), so the 21-high window of two options is at y 109 and option i
// covers y 112 + 7i to 118 + 7i.
const std::string TITLE = "ABCDE";
const std::vector<std::string> TWO = {"ab", "cd"};

class ChoiceMenuTest : public TWidgetFixture {
protected:
  void SetUp() override {
    TWidgetFixture::SetUp();
    OpenScreen();
    MoveMouse(0, 0);
    Clock.Delays.clear();
  }
};

TEST_F(ChoiceMenuTest, KeysWrapAroundAndEscapeCancels) {
  struct TCase {
    std::vector<int> Keys;
    int32_t Result;
  };
  const TCase cases[] = {
      {{SDL_SCANCODE_UP, SDL_SCANCODE_RETURN}, 2},
      {{SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}, 0},
      {{SDL_SCANCODE_DOWN, SDL_SCANCODE_ESCAPE}, -1},
      {{SDL_SCANCODE_RETURN}, 0},
  };
  for (const TCase& c : cases) {
    Clock.Delays.clear();
    Clock.At.clear();
    size_t at = 1;
    for (int key : c.Keys) {
      Clock.Press(at, key);
      at += 2;
    }
    EXPECT_EQ(ShowChoiceMenu("T", {"a", "b", "c"}), c.Result);
  }
}

TEST_F(ChoiceMenuTest, MouseChoosesInsideTheWindowOnly) {
  struct TCase {
    int X, Y;
    int32_t Result;  // -1: the click was ignored and Escape ended the menu
  };
  const TCase cases[] = {
      {136, 119, 1}, {183, 125, 1}, {150, 112, 0}, {135, 119, -1}, {184, 119, -1}, {150, 130, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.X * 1000 + c.Y);
    MoveMouse(0, 0);
    Clock.Delays.clear();
    Clock.At.clear();
    Clock.Chain(1, [&] { Click(c.X, c.Y); });
    Clock.Press(3, SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(ShowChoiceMenu(TITLE, TWO), c.Result);
  }
}

TEST_F(ChoiceMenuTest, PointingSelectsAndEnterTakesIt) {
  Clock.Chain(1, [] { MoveMouse(150, 120); });
  Clock.Press(3, SDL_SCANCODE_RETURN);
  EXPECT_EQ(ShowChoiceMenu(TITLE, TWO), 1);
}

TEST_F(ChoiceMenuTest, SelectionFrameBlinksThinner) {
  Ref<TPixmap> early, late;
  Clock.Chain(1, [&] { early = Frame(); });
  Clock.Chain(40, [&] { late = Frame(); });
  Clock.Press(41, SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(ShowChoiceMenu(TITLE, TWO), -1);
  ASSERT_TRUE(early && late);
  // The frame of option 0 starts at (140, 112): two pixels thick, then one while blink > 30.
  constexpr uint32_t MARK = 0xFF121212u;
  EXPECT_EQ(early->ReadPixel(141, 113), MARK);
  EXPECT_EQ(late->ReadPixel(140, 112), MARK);
  EXPECT_NE(late->ReadPixel(141, 113), MARK);
}

TEST_F(ChoiceMenuTest, NoOptionsIsCancelled) { EXPECT_EQ(ShowChoiceMenu(TITLE, {}), -1); }

}  // namespace
}  // namespace mx
