/*
 * Draws through TRenderer and checks single pixels of the grabbed window against positions worked
 * out by hand. OpenScreen writes a font of plain 4 by 3 blocks and clears the screen in green, so
 * a pixel tells which glyph, window part or colour landed there, or that nothing did. The window
 * tests add a distinct blue for each window colour, and the last one feeds key events from inside
 * a virtual clock's sleeps to steer a blocking message. Files and constants that the renderer
 * loads at creation must be in place before OpenScreen is called.
 */
#include <gtest/gtest.h>

#include "platform/events.h"
#include "platform/graphics/png.h"
#include "renderer_fixture.h"
#include "support/pic_font_builder.h"

namespace mx {
namespace {

// The clear colour as it reads back, with full alpha: a pixel still in it was not drawn on.
constexpr uint32_t GREEN = 0xFF00FF00u;

// Glyph i of the solid test font paints 0xFF0000ii; anything else is no glyph.
int GlyphAt(const TPixmap& frame, int x, int y) {
  // Black passes the mask and gives 0, which is how the tests find shadows and outlines. The green
  // background and white fail it and give -1.
  const uint32_t p = frame.ReadPixel(x, y);
  return (p & 0xFFFFFF00u) == 0xFF000000u ? static_cast<int>(p & 255) : -1;
}

class RendererDrawTest : public test::TRendererFixture {
protected:
  // A 320 by 240 screen at the window's scale, cleared in green, white, a solid font of
  // 4 by 3 glyphs current.
  TRenderer& OpenScreen(int w = 320, int h = 240) {
    // The font file has to exist before Open, because creating the renderer loads it and makes it
    // current.
    test::WriteFileBytes(Dir / "data/Fonts/font.fnt", test::PicFontBytes(test::SolidPicFont(4, 3)));
    TRenderer& r = Open(w, h, 1, 0);
    r.SetClsColorValue(0x00FF00);
    r.Clear();
    r.SetColorValue(0xFFFFFF);
    return r;
  }
};

TEST_F(RendererDrawTest, ShapesAreScaledFromTheOrigin) {
  TRenderer& r = OpenScreen(800, 600);  // scale 2, origin (80, 60)
  r.DrawRec(10, 20, 3, 2);
  r.DrawHollowRect(100, 100, 10, 8, 2);
  r.DrawDot(50, 50);
  r.DrawOvl(200, 100, 20, 10);
  auto f = Frame();
  // x is 80 + 10 * 2 = 100 and y is 60 + 20 * 2 = 100. The 3 by 2 rectangle covers 6 by 4 window
  // pixels, so (105, 103) is its last pixel and (106, 104) lies outside.
  EXPECT_EQ(f->ReadPixel(100, 100), 0xFFFFFFFFu);
  EXPECT_EQ(f->ReadPixel(105, 103), 0xFFFFFFFFu);
  EXPECT_EQ(f->ReadPixel(106, 104), GREEN);
  EXPECT_EQ(f->ReadPixel(99, 100), GREEN);
  // The bars are 2 virtual pixels thick; the inside stays.
  EXPECT_EQ(f->ReadPixel(280, 260), 0xFFFFFFFFu);
  EXPECT_EQ(f->ReadPixel(283, 263), 0xFFFFFFFFu);
  EXPECT_EQ(f->ReadPixel(284, 264), GREEN);
  EXPECT_EQ(f->ReadPixel(299, 275), 0xFFFFFFFFu);
  // One virtual dot fills 2 by 2 window pixels, from (180, 160) to (181, 161).
  EXPECT_EQ(f->ReadPixel(181, 161), 0xFFFFFFFFu);
  EXPECT_EQ(f->ReadPixel(182, 162), GREEN);
  EXPECT_EQ(f->ReadPixel(500, 270), 0xFFFFFFFFu);  // the ellipse's centre
  EXPECT_EQ(f->ReadPixel(481, 261), GREEN);         // its corner
}

TEST_F(RendererDrawTest, LinesAndUnscaledPictures) {
  TRenderer& r = OpenScreen();
  // The last argument decides whether the end point is painted: the line at y 10 reaches x 20, the
  // one at y 12 stops at 19.
  r.DrawLin(10, 10, 20, 10, 1);
  r.DrawLin(10, 12, 20, 12, 0);
  auto img = TImage::Create(2, 2, 1, 0);
  img->Lock(0)->ClearPixels(0xFFFF0000u);
  img->Unlock(0);
  auto f = Frame();
  EXPECT_EQ(f->ReadPixel(20, 10), 0xFFFFFFFFu);
  EXPECT_EQ(f->ReadPixel(19, 12), 0xFFFFFFFFu);
  EXPECT_EQ(f->ReadPixel(20, 12), GREEN);

  TRenderer& big = OpenScreen(800, 600);
  // The position is in window pixels too, with neither scale nor origin applied: the 2 by 2
  // picture covers (100, 70) to (101, 71).
  big.DrawImgUnscaled(img, 100, 70, 0);
  big.DrawImgUnscaled(nullptr, 0, 0, 0);
  f = Frame();
  EXPECT_EQ(f->ReadPixel(101, 71), 0xFFFF0000u);
  EXPECT_EQ(f->ReadPixel(102, 71), GREEN);
  float sx, sy;
  // The unscaled drawing must leave the renderer's scale of 2 in force for whatever is drawn next.
  GetScale(sx, sy);
  EXPECT_EQ(sx, 2.0f);
  EXPECT_EQ(Logged().find("TRenderer"), std::string::npos);
}

TEST_F(RendererDrawTest, TilesCoverTheScreenFromAnyCorner) {
  TRenderer& r = OpenScreen();
  // Each pixel holds its own x in red and its y in green, so a screen pixel shows which part of
  // the tile covers it.
  auto img = TImage::Create(16, 16, 1, 0);
  auto p = img->Lock(0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) p->WritePixel(x, y, 0xFF000000u | (x << 16) | (y << 8));
  img->Unlock(0);
  r.TileImg(img, -5, 3, 0);
  r.TileImg(nullptr, 0, 0, 0);
  auto f = Frame();
  // A tile corner at (-5, 3) puts tile pixel (5, 13) at the screen's (0, 0): 0 + 5 across, and 0 -
  // 3 wrapped by 16 down. Adding 13 instead of subtracting 3 keeps the remainder from going
  // negative.
  for (auto [x, y] : {std::pair{0, 0}, {319, 239}, {11, 3}, {160, 100}})
    EXPECT_EQ(f->ReadPixel(x, y), 0xFF000000u | (((x + 5) % 16) << 16) | (((y + 13) % 16) << 8)) << x << "," << y;
  EXPECT_EQ(Logged().find("TRenderer"), std::string::npos);
}

TEST_F(RendererDrawTest, TextWithShadowOutlineAndAlignment) {
  TRenderer& r = OpenScreen();
  r.DrawTxt("AB", 10, 10, 1);
  r.DrawTxtOut("C", 30, 30);
  r.DrawTxtCentered("DE", 50, 0);
  r.DrawTxtRight("F", 100, 60, 1);
  auto f = Frame();
  // A covers x 10 to 13 and B 14 to 17, rows 10 to 12. The shadow is the same text one pixel right
  // and down, so it shows at (18, 13) but not yet in row 10.
  EXPECT_EQ(GlyphAt(*f, 10, 10), 'A');
  EXPECT_EQ(GlyphAt(*f, 17, 12), 'B');
  EXPECT_EQ(GlyphAt(*f, 18, 13), 0);  // the shadow, in black
  EXPECT_EQ(GlyphAt(*f, 18, 10), -1);
  EXPECT_EQ(GlyphAt(*f, 30, 30), 'C');
  // The four points touch the glyph's left, right, top and bottom edges, where the outline must
  // show.
  for (auto [x, y] : {std::pair{29, 30}, {34, 30}, {30, 29}, {33, 33}}) EXPECT_EQ(GlyphAt(*f, x, y), 0) << x << y;
  // Two glyphs are 8 wide, so centring starts them at (320 - 8) / 2 = 156. Right alignment at 100
  // starts a single glyph at 96, and its shadow reaches x 100.
  EXPECT_EQ(GlyphAt(*f, 156, 50), 'D');
  EXPECT_EQ(GlyphAt(*f, 155, 50), -1);
  EXPECT_EQ(GlyphAt(*f, 96, 60), 'F');
  EXPECT_EQ(GlyphAt(*f, 100, 61), 0);
  EXPECT_EQ(r.GetColorValue(), 0xFFFFFF);
}

TEST_F(RendererDrawTest, TextInABoxWrapsAtBlanksAndLineFeeds) {
  struct TCase {
    const char* Text;
    // 0 aligns to the left or top, 1 centres, 2 aligns to the right or bottom. "ab" is 8 by 3, so
    // 2, 2 puts it at (100 + 20 - 8, 100 + 12 - 3) = (112, 109). "ab cd" fills a line of five when
    // a line feed ends it, but before a blank it would need six and is split.
    int HAlign, VAlign;
    // Where the first glyph of each line lands, and which glyph it is.
    std::vector<std::tuple<int, int, char>> Lines;
  };
  // The box is at (100, 100), 20 by 12: five glyphs wide, four lines high.
  const TCase cases[] = {
      {"ab cd\nef", 0, 0, {{100, 100, 'a'}, {100, 103, 'e'}}},
      {"ab cd\nefghijkl", 0, 0, {{100, 100, 'a'}, {100, 103, 'e'}, {128, 103, 'l'}}},  // overflows right
      {"ab cd efghijk x", 0, 0, {{100, 100, 'a'}, {100, 103, 'c'}, {100, 106, 'e'}, {100, 109, 'x'}}},
      {"ab\n\nc", 0, 0, {{100, 100, 'a'}, {100, 106, 'c'}}},
      {"ab", 1, 1, {{108, 104, 'a'}}},
      {"ab", 2, 2, {{112, 109, 'a'}}},
      // Five lines, taller than the box: from its top. A word's blank counts in its width.
      {"a b c d e f g h i j", 2, 2, {{108, 100, 'a'}, {108, 112, 'i'}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TRenderer& r = OpenScreen();
    r.DrawTxtRect(c.Text, 100, 100, 20, 12, static_cast<uint8_t>(c.HAlign), static_cast<uint8_t>(c.VAlign), 0);
    auto f = Frame();
    for (auto [x, y, glyph] : c.Lines) EXPECT_EQ(GlyphAt(*f, x, y), glyph) << x << "," << y;
  }
}

class RendererWindowTest : public RendererDrawTest {
protected:
  void SetUp() override {
    // The base call comes first, since it makes the GlobalConsts object that is filled in here.
    RendererDrawTest::SetUp();
    GlobalConsts->WIN_COLOR1 = 0x0000C1;
    GlobalConsts->WIN_COLOR2 = 0x0000C2;
    GlobalConsts->WIN_COLOR3 = 0x0000C3;
    GlobalConsts->WIN_TITLECOLOR = 0xFFFFFF;
    GlobalConsts->WIN_BACKCOLOR = 0x0000C5;
    GlobalConsts->WIN_TEXTCOLOR = 0xFFFFFF;
  }
};

TEST_F(RendererWindowTest, WindowPictureTilesAreCutByTheWindowSize) {
  // Frame k of the window picture is coloured 0xFF0000A0 + k.
  auto cells = TPixmap::Create(24, 24);
  // The frames lie row by row in a 3 by 3 grid: 0, 2, 6 and 8 are corners, 4 is the middle.
  for (int k = 0; k < 9; ++k) cells->Window(8 * (k % 3), 8 * (k / 3), 8, 8)->ClearPixels(0xFF0000A0u + k);
  ASSERT_TRUE(SavePixmapPNG(*cells, Dir / "data/Graphics/win.png", 6));
  GlobalConsts->WIN_IMAGE = "win";
  TRenderer& r = OpenScreen();
  // This viewport does not reach the window at (40, 40). The window must show all the same, and
  // the full screen is the viewport afterwards.
  r.SetViewPrt(0, 0, 10, 10, 1);
  r.DrawWindow(40, 40, 20, 16);
  auto f = Frame();
  struct TCase {
    int X, Y, Frame;
  };
  // The inside runs from (40, 40) to (59, 55) with a border 8 wide around it. As 20 is no multiple
  // of 8, the last middle tile is cut after x 59, and frame 5 starts at 60. A frame of -1 means
  // untouched background.
  for (const TCase& c : {TCase{40, 40, 4}, TCase{59, 55, 4}, TCase{60, 40, 5}, TCase{67, 55, 5}, TCase{68, 40, -1},
                         TCase{59, 32, 1}, TCase{40, 56, 7}, TCase{39, 40, 3}, TCase{32, 32, 0}, TCase{60, 32, 2},
                         TCase{32, 56, 6}, TCase{67, 63, 8}, TCase{59, 64, -1}})
    EXPECT_EQ(GlyphAt(*f, c.X, c.Y), c.Frame < 0 ? -1 : 0xA0 + c.Frame) << c.X << "," << c.Y;
  int x, y, w, h;
  GetViewport(x, y, w, h);
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 0, 320, 240}));
}

TEST_F(RendererWindowTest, WithoutAPictureWindowsAreBevelsAndKeepTheColour) {
  TRenderer& r = OpenScreen();
  r.SetColorValue(0x123456);
  r.DrawWindow(50, 50, 20, 10);
  r.DrawWindowLineH(150, 150, 20);
  auto f = Frame();
  struct TCase {
    int X, Y;
    uint32_t Color;
  };
  // The points go from the filled inside out through the bevel to (42, 43), which is still
  // background. Those from x 148, y 150 on belong to the separate line.
  for (const TCase& c : {TCase{50, 50, 0xC5}, TCase{69, 59, 0xC5}, TCase{48, 50, 0xC3}, TCase{50, 48, 0xC1}, TCase{70, 50, 0xC1},
                         TCase{50, 60, 0xC3}, TCase{46, 46, 0xC2}, TCase{45, 45, 0xC1}, TCase{43, 45, 0xC1}, TCase{75, 44, 0xC3},
                         TCase{44, 65, 0xC1}, TCase{42, 43, 0x00FF00}, TCase{148, 150, 0xC2}, TCase{149, 150, 0xC3},
                         TCase{150, 151, 0xC3}, TCase{149, 152, 0xC1}, TCase{169, 153, 0xC1}, TCase{149, 153, 0x00FF00}})
    EXPECT_EQ(f->ReadPixel(c.X, c.Y), 0xFF000000u | c.Color) << c.X << "," << c.Y;
  EXPECT_EQ(r.GetColorValue(), 0x123456);
}

TEST_F(RendererWindowTest, TitledWindowsAndMessages) {
  TRenderer& r = OpenScreen();
  r.SetViewPrt(10, 10, 300, 220, 1);
  r.DrawTitledWindow("T", 100, 50, 40, 20);
  r.DrawMsg("");
  auto f = Frame();
  EXPECT_EQ(GlyphAt(*f, 118, 36), 'T');  // centred in the title bar
  EXPECT_EQ(f->ReadPixel(100, 48), 0xFF0000C1u);
  EXPECT_EQ(f->ReadPixel(98, 40), 0xFF0000C2u);
  EXPECT_EQ(f->ReadPixel(100, 60), 0xFF0000C5u);
  int x, y, w, h;
  GetViewport(x, y, w, h);
  // The viewport found on entry, which was rounded outwards.
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{9, 9, 301, 221}));
  // An empty message is a 4 by 7 window in the middle of the screen.
  EXPECT_EQ(f->ReadPixel(158, 116), 0xFF0000C5u);
  EXPECT_EQ(f->ReadPixel(161, 122), 0xFF0000C5u);
  EXPECT_EQ(f->ReadPixel(162, 116), 0xFF0000C1u);
  EXPECT_EQ(f->ReadPixel(158, 123), 0xFF0000C3u);
  r.Clear();
  GlobalConsts->WIN_TEXTSHADOW = 1;
  r.DrawMsgEx("A", 20, 20, 3, 1);
  f = Frame();
  // The padding of 3 and 1 moves the text from (20, 20) to (23, 21) and makes the inside 4 + 2 * 3
  // by 3 + 2 * 1. The shadow ends at (27, 24).
  EXPECT_EQ(GlyphAt(*f, 23, 21), 'A');
  EXPECT_EQ(GlyphAt(*f, 27, 24), 0);
  EXPECT_EQ(f->ReadPixel(29, 24), 0xFF0000C5u);  // the window is 10 by 5 inside
  EXPECT_EQ(f->ReadPixel(30, 24), 0xFF0000C1u);
  EXPECT_EQ(r.GetColorValue(), 0xFFFFFF);
}

void Key(int scancode, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
  DispatchEvent(e);
}

// Presses a key at the chosen sleeps of a wait.
class TPressingClock : public TVirtualClock {
public:
  std::vector<std::pair<size_t, int>> Presses;  // after that many delays, that scancode
  // The base call records the sleep, so it has to come before the size is compared; {2, key} then
  // fires during the second sleep. Press and release come together, which leaves a hit but no key
  // held down.
  void Delay(int ms) override {
    TVirtualClock::Delay(ms);
    for (auto [at, scancode] : Presses)
      if (Delays.size() == at) {
        Key(scancode, true);
        Key(scancode, false);
      }
  }
};

TEST_F(RendererWindowTest, ShowMsgWaitsForAnyKeyButF12) {
  TPressingClock clock;
  SetClock(&clock);
  TRenderer& r = OpenScreen();
  // Without a frame limit Refresh adds no sleeps, so the recorded ones all come from waiting for
  // the key.
  r.SetFrameLimit(-1);
  Key(SDL_SCANCODE_A, true);  // pending before the message: forgotten
  Key(SDL_SCANCODE_A, false);
  clock.Presses = {{2, SDL_SCANCODE_F12}, {4, SDL_SCANCODE_SPACE}};
  r.ShowMsg("", 1);
  // F12 in the second sleep does not end the wait; the space bar in the fourth does.
  EXPECT_EQ(clock.Delays, (std::vector<int>{16, 16, 16, 16}));
  EXPECT_EQ(Frame()->ReadPixel(158, 116), 0xFF0000C5u);
  clock.Presses.clear();
  r.ShowMsg("", 0);  // without wait it does not look at input
  EXPECT_EQ(clock.Delays.size(), 4u);
  // The clock is a local variable and must be detached before it goes out of scope.
  SetClock(nullptr);
}

}  // namespace
}  // namespace mx
