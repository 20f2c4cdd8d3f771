#pragma once
// A 320 by 240 screen at scale 1 in the solid test font (glyph c paints 0xFF0000cc), a palette
// whose colours tell the widgets' parts apart, and a clock that types and presses keys at
// chosen sleeps of a modal loop (each frame of a loop sleeps once in Refresh).
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "platform/events.h"
#include "renderer_fixture.h"
#include "support/pic_font_builder.h"

namespace mx::test {

constexpr uint32_t SCREEN = 0xFF00FF00u;
constexpr uint32_t BLACK = 0xFF000000u;
constexpr uint32_t WHITE = 0xFFFFFFFFu;

// Palette: 0 blue (button outline and caption), 1 dark red (focused bar), 7 light grey,
// 8 dark grey, 9 blue (window background), 10 and 15 white (window text, light edge).
constexpr int32_t PAL_BLUE = 9;
constexpr int32_t PAL_WHITE = 10;

inline void Key(int scancode, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  DispatchEvent(e);
}

inline void Tap(int scancode) {
  Key(scancode, true);
  Key(scancode, false);
}

inline void Type(const std::string& text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
  DispatchEvent(e);
}

// Runs the action for the n-th sleep once the clock has moved.
class TScriptedClock : public TVirtualClock {
public:
  std::map<size_t, std::function<void()>> At;
  void Delay(int ms) override {
    TVirtualClock::Delay(ms);
    if (auto it = At.find(Delays.size()); it != At.end()) it->second();
  }
  // Down at sleep n, up at the next.
  void Press(size_t n, int scancode) {
    Chain(n, [scancode] { Key(scancode, true); });
    Chain(n + 1, [scancode] { Key(scancode, false); });
  }
  void Chain(size_t n, std::function<void()> f) {
    auto before = std::move(At[n]);
    At[n] = [before = std::move(before), f = std::move(f)] {
      if (before) before();
      f();
    };
  }
};

class TWidgetFixture : public TRendererFixture {
protected:
  TRenderer& OpenScreen() {
    SetClock(&Clock);
    WriteFileBytes(Dir / "data/Fonts/font.fnt", PicFontBytes(SolidPicFont(4, 3)));
    TRenderer& r = Open(320, 240, 1, 0);
    r.SetFrameLimit(60);
    GlobalConsts->ColorTable = {0x0000FF, 0x800000, 2,        3,        4,        5,        6,        0xC0C0C0,
                                0x808080, 0x0000FF, 0xFFFFFF, 0x111111, 0x121212, 0x131313, 0x141414, 0xFFFFFF};
    GlobalConsts->WIN_BACKCOLOR = PAL_BLUE;
    GlobalConsts->WIN_TEXTCOLOR = PAL_WHITE;
    r.SetClsColorValue(0x00FF00);
    r.Clear();
    r.SetColorValue(0x123456);
    return r;
  }
  void TearDown() override {
    SetClock(nullptr);
    TRendererFixture::TearDown();
  }
  // Glyph c paints 0xFF0000cc in white or blue; anything else is no glyph.
  static int GlyphAt(const TPixmap& frame, int x, int y) {
    const uint32_t p = frame.ReadPixel(x, y);
    return (p & 0xFFFFFF00u) == BLACK ? static_cast<int>(p & 255) : -1;
  }
  TScriptedClock Clock;
};

}  // namespace mx::test
