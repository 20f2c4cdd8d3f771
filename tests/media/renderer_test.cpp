/*
 * Checks how TRenderer maps a virtual screen, 320 by 240 by default, into a window of another
 * size, and what follows from that for clearing, viewports, pictures, the mouse and screenshots.
 * Open installs a back end, opens the window, creates the global Renderer and picks the scaling,
 * in that order; tests then read the renderer's fields, the drawing state or grabbed pixels.
 * Timing tests replace the clock, and warnings are read back from a log file in the test's own
 * folder. Renderer, GlobalConsts, PathManager and the scaling choice are shared by the whole
 * process, so each test sets what it relies on.
 */
#include "media/renderer.h"

#include <gtest/gtest.h>

#include "core/global_consts.h"
#include "core/log.h"
#include "core/path_manager.h"
#include "media/media_units.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/graphics/draw.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/png.h"
#include "platform/input.h"
#include "platform/type_id.h"
#include "support/test_support.h"

namespace mx {
namespace {

using test::ReadFileBytes;
using test::TTempDir;

class RendererTest : public testing::Test {
protected:
  void SetUp() override {
    InitMediaUnits();
    InitInput();
    GlobalConsts = New<TGlobalConsts>();
    // Entry 0 is also the border colour that Clear is expected to paint around the screen.
    GlobalConsts->ColorTable = {0x112233, 0x00FF00, 0x0000FF};
    ResetPathManager();
    PathManager.SetUserPath(Dir / "user");
    CreateDir(Dir / "data/Graphics");
    PathManager.AddPath(Dir / "data");
    SetLogFileName(Dir / "log.txt");
    OpenLog(false);
  }
  void TearDown() override {
    // The renderer holds fonts and pictures, so it is let go before the graphics are closed.
    Renderer = nullptr;
    CloseGraphics();
    InstallBackend("");
    CloseLog();
    ResetPathManager();
    // Creating a renderer sets the automatic image flags to 0, and they would stay so for later
    // tests.
    SetAutoImageFlags(MASKEDIMAGE | FILTEREDIMAGE);
  }
  // Opens a window and makes the renderer of a 320 by 240 screen in it.
  TRenderer& Open(int w, int h, int32_t intScale, int32_t keepRatio, const char* backend = "D3D7") {
    InstallBackend(backend);
    EXPECT_TRUE(OpenGraphics(w, h));
    // -1, -1 asks for the default screen size of 320 by 240.
    TRenderer::Create(-1, -1);
    // The scaling choice outlives a renderer, so it is given explicitly here instead of being
    // inherited from an earlier test.
    Renderer->CalcScales(intScale, keepRatio);
    return *Renderer;
  }
  // The lines logged since the log was opened, without its header and footer.
  std::string Logged() {
    // Closing completes the file with its footer. The reopened log starts afresh, so a second call
    // returns only what was logged after the first.
    CloseLog();
    std::string text = ReadFileBytes(Dir / "log.txt");
    OpenLog(false);
    // The header is five lines. The footer mark begins with its own line break, so the last logged
    // line keeps its "\r\n". With nothing between header and footer the result is empty.
    const size_t start = NthLine(text, 5), end = text.rfind("\r\nLog closed: ");
    return start < end ? text.substr(start, end - start) : "";
  }
  static size_t NthLine(const std::string& text, int n) {
    size_t at = 0;
    for (int i = 0; i < n && at != std::string::npos; ++i) at = text.find('\n', at) + 1;
    return at;
  }
  TTempDir Dir;
};

TEST_F(RendererTest, ScalesTheVirtualScreenIntoTheWindow) {
  struct TCase {
    int W, H, IntScale, KeepRatio;
    float ScaleX, ScaleY;
    int OrgX, OrgY;
    bool Border;
  };
  // 800 by 600 allows a scale of 2.5 both ways. Whole scales cut it to 2, which leaves (800 - 640)
  // / 2 = 80 and (600 - 480) / 2 = 60 as the origin. 1280 by 720 allows 4 and 3; keeping the ratio
  // takes the smaller for both and centres the 960 wide screen at x 160.
  const TCase cases[] = {
      {800, 600, 1, 0, 2, 2, 80, 60, true},
      {800, 600, 0, 0, 2.5f, 2.5f, 0, 0, false},
      {1280, 720, 0, 1, 3, 3, 160, 0, true},
      {1280, 720, 1, 0, 4, 3, 0, 0, false},
      {300, 200, 1, 0, 0.9375f, 200.0f / 240.0f, 0, 0, false},  // smaller than the screen: fractions stay
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " " << c.IntScale << c.KeepRatio);
    TRenderer& r = Open(c.W, c.H, c.IntScale, c.KeepRatio);
    EXPECT_EQ(r.ScaleX, c.ScaleX);
    EXPECT_EQ(r.ScaleY, c.ScaleY);
    EXPECT_EQ(r.OrgX, c.OrgX);
    EXPECT_EQ(r.OrgY, c.OrgY);
    EXPECT_EQ(r.HasBorder, c.Border);
    // The renderer's fields are only half of it: the origin, scale and viewport must have reached
    // the drawing state as well.
    float ox, oy, sx, sy;
    GetOrigin(ox, oy);
    GetScale(sx, sy);
    EXPECT_EQ(ox, c.OrgX);
    EXPECT_EQ(sy, c.ScaleY);
    int x, y, w, h;
    GetViewport(x, y, w, h);
    EXPECT_EQ(x, c.OrgX);
    EXPECT_EQ(y, c.OrgY);
  }
  // The choices are remembered, also by the next renderer.
  TRenderer& again = Open(800, 600, 1, 0);
  // -1 keeps the choice made last, here whole scales, so the result is 2 and not 2.5.
  again.CalcScales(-1, -1);
  EXPECT_EQ(again.ScaleX, 2.0f);
  TRenderer::Create(-1, -1);
  EXPECT_EQ(Renderer->ScaleX, 2.0f);
  // Leaves fractional scaling behind, as the choice lasts beyond this renderer.
  Renderer->CalcScales(0, 0);
}

TEST_F(RendererTest, ClearPaintsTheBorderInTheBorderColour) {
  TRenderer& r = Open(800, 600, 1, 0);
  r.SetClsColorValue(0x445566);
  r.Clear();
  auto frame = GrabPixmap(0, 0, 800, 600);
  // The screen covers x 80 to 719 and y 60 to 539, so the points lie just inside and just outside
  // its corners and right edge.
  EXPECT_EQ(frame->ReadPixel(79, 59), 0xFF112233u);
  EXPECT_EQ(frame->ReadPixel(80, 60), 0xFF445566u);
  EXPECT_EQ(frame->ReadPixel(719, 539), 0xFF445566u);
  EXPECT_EQ(frame->ReadPixel(720, 300), 0xFF112233u);
  EXPECT_EQ(r.GetClsColorValue(), 0x445566);
  int x, y, w, h;
  GetViewport(x, y, w, h);
  // Painting the border needs the whole window, yet the viewport must be back on the 640 by 480
  // screen afterwards.
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
}

TEST_F(RendererTest, ViewportsAreClippedToTheScreenAndRoundedOutwards) {
  TRenderer& r = Open(800, 600, 0, 0);
  ASSERT_EQ(r.ScaleX, 2.5f);
  int x, y, w, h;
  r.SetViewPrt(-10, 5, 50, 50, 1);
  GetViewport(x, y, w, h);
  // x from -10 to 40 is clipped to 0 to 40, which is 0 to 100 in the window. y from 5 to 55 gives
  // 12.5 to 137.5, widened to 12 and 138, so 126 high.
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 12, 100, 126}));
  r.SetViewPrt(-10, 5, 50, 50, 0);
  GetViewport(x, y, w, h);
  // Without clipping the left edge stays at -10 * 2.5 = -25, and the width grows to 125.
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{-25, 12, 125, 126}));
  r.SetViewPrt(300, 230, 50, 50, 1);
  GetViewport(x, y, w, h);
  // Clipped to 320 by 240, the far edges are 800 and 600. The near edges, exactly 750 and 575,
  // still come out one pixel earlier.
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{749, 574, 51, 26}));
  r.ResetViewport();
  GetViewport(x, y, w, h);
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{0, 0, 800, 600}));
}

TEST_F(RendererTest, NativeDisplayDrawsInWindowPixelsUntilScalesAreCalculated) {
  TRenderer& r = Open(800, 600, 1, 0);
  // Only the drawing state changes; the renderer keeps its own origin and the choices that
  // CalcScales(-1, -1) goes back to.
  r.NativeDisplay();
  float sx, sy, ox, oy;
  GetScale(sx, sy);
  GetOrigin(ox, oy);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(ox, 0.0f);
  EXPECT_EQ(r.OrgX, 80);  // kept for the return
  r.CalcScales(-1, -1);
  GetScale(sx, sy);
  EXPECT_EQ(sx, 2.0f);
}

TEST_F(RendererTest, PaletteColoursAndValues) {
  TRenderer& r = Open(320, 240, 0, 0);
  EXPECT_EQ(r.PaletteColor(1), 0x00FF00);
  // Only 0 to 2 are table positions here; other numbers pass through as colour values. So -1 reads
  // back as white, its low 24 bits.
  EXPECT_EQ(r.PaletteColor(-1), -1);
  EXPECT_EQ(r.PaletteColor(3), 3);  // the table's length: a colour value
  r.SetColor16(-1);
  EXPECT_EQ(r.GetColorValue(), 0xFFFFFF);
  r.SetColor16(2);
  EXPECT_EQ(r.GetColorValue(), 0x0000FF);
  r.SetClsColor16(0);
  EXPECT_EQ(r.GetClsColorValue(), 0x112233);
  r.SetShadeBlend();
  EXPECT_EQ(GetBlend(), SHADEBLEND);
  r.SetLightBlend();
  EXPECT_EQ(GetBlend(), LIGHTBLEND);
  // The default blend is looked up when it is set, so a change made after the renderer was created
  // counts.
  GlobalConsts->DEF_BLEND = ALPHABLEND;
  r.SetDefaultBlend();
  EXPECT_EQ(GetBlend(), ALPHABLEND);
}

TEST_F(RendererTest, RefreshPacesFramesByTheClock) {
  test::TClockScope clock;
  TRenderer& r = Open(320, 240, 0, 0);
  EXPECT_EQ(r.FrameLimit, 60);
  EXPECT_EQ(r.FrameTics, 16);
  // Sets the last frame to now. At 60 frames a frame lasts 1000 / 60 = 16 ms, so 10 ms later
  // Refresh has 6 left to sleep. After 20 ms more the frame is overdue and it does not sleep.
  r.LastDraw = static_cast<int32_t>(clock.Clock.Now);
  clock.Clock.Now += 10;
  r.Refresh();
  clock.Clock.Now += 20;
  r.Refresh();
  r.SetFrameLimit(-1);
  clock.Clock.Now += 1;
  r.Refresh();
  // A limit of 0 is no limit either, where it would divide by zero.
  r.SetFrameLimit(0);
  EXPECT_EQ(r.FrameTics, 0);
  r.Refresh();
  EXPECT_EQ(clock.Clock.Delays, std::vector<int>{6});
  // A clock that wraps past 2^32 still paces.
  r.SetFrameLimit(60);
  // 5 ms before the wrap: ten more bring the low 32 bits to 5, yet the time passed must still
  // count as 10, for another sleep of 6.
  clock.Clock.Now = 0xFFFFFFFBu;
  r.LastDraw = static_cast<int32_t>(clock.Clock.Now);
  clock.Clock.Now += 10;
  r.Refresh();
  EXPECT_EQ(clock.Clock.Delays, (std::vector<int>{6, 6}));
}

TEST_F(RendererTest, FrameRateIsTheCountOfTheLastSecond) {
  test::TClockScope clock;
  TRenderer& r = Open(320, 240, 0, 0);
  // With pacing off no sleep moves the clock, so frames come exactly 17 ms apart.
  r.SetFrameLimit(-1);
  for (int k = 1; k <= 59; ++k) {
    clock.Clock.Now = 17 * k;
    r.Refresh();
  }
  // Frames at 17 to 986 ms were counted; the one at 1003 ms closed the second.
  EXPECT_EQ(r.FrameRate, 58);
  EXPECT_EQ(r.Frames, 0);
  EXPECT_EQ(r.LastUpdate, 1003);
}

void PressF12() {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_F12;
  DispatchEvent(e);
  // The same event is sent again as a release, so the key is not left held, while the hit waits
  // for the next Refresh.
  e.type = SDL_KEYUP;
  DispatchEvent(e);
}

TEST_F(RendererTest, F12SavesTheScaledScreenAndCreatesTheFolder) {
  test::TClockScope clock;
  // The file name is built from the clock's milliseconds, which makes it predictable here.
  clock.Clock.Now = 4242;
  TRenderer& r = Open(800, 600, 1, 0, "GL");
  r.SetClsColorValue(0x102030);
  r.Clear();
  r.SetColorValue(0xFF8000);
  // One virtual pixel, which covers 2 by 2 pixels of the window and of the screenshot.
  DrawRect(0, 0, 1, 1);
  EXPECT_EQ(r.Refresh(), 0);
  ASSERT_EQ(FileType(Dir / "user/ScreenShots"), FILETYPE_NONE);
  PressF12();
  EXPECT_EQ(r.Refresh(), 1);
  auto shot = LoadPixmapPNG(Dir / "user/ScreenShots/screen_4242.png");
  ASSERT_TRUE(shot);
  // The shot holds the scaled screen of 320 * 2 by 240 * 2 without the border, so its (0, 0) is
  // the window's (80, 60).
  EXPECT_EQ(shot->Width(), 640);
  EXPECT_EQ(shot->Height(), 480);
  auto frame = GrabPixmap(0, 0, 800, 600);
  EXPECT_EQ(shot->ReadPixel(0, 0), frame->ReadPixel(80, 60));
  EXPECT_EQ(shot->ReadPixel(0, 0), 0xFFFF8000u);
  EXPECT_EQ(shot->ReadPixel(2, 0), 0xFF102030u);
  EXPECT_EQ(r.Refresh(), 0);  // the hit was taken
}

TEST_F(RendererTest, AScreenshotThatCannotBeWrittenIsNotReportedAsTaken) {
  TRenderer& r = Open(320, 240, 0, 0);
  // With a plain file of that name in the way the folder cannot be created, and saving fails.
  test::WriteFileBytes(Dir / "user/ScreenShots", "a file where the folder belongs");
  PressF12();
  EXPECT_EQ(r.Refresh(), 0);
  // The name is compared only up to the number, which comes from the running clock.
  EXPECT_NE(Logged().find("TRenderer :: ERROR: could not save the screenshot \"" + Dir / "user/ScreenShots/screen_"),
            std::string::npos);
}

TEST_F(RendererTest, DriverNamesChooseTheBackEndAndAreLogged) {
  struct TCase {
    const char* Name;
    const char* Installed;
    const char* Lines;
  };
  const TCase cases[] = {
      {"d3d9", "D3D9", "Using Direct3D 9 graphics driver.\r\n"},
      {"D3D7", "D3D7", "Using Direct3D 7 graphics driver.\r\n"},
      {"Gl", "GL", "Using OpenGL graphics driver.\r\n"},
      {"", "", "Using default graphics driver.\r\n"},
      {"foo", "", "unknown graphics driver: foo\r\nUsing default graphics driver.\r\n"},
  };
  for (const auto& c : cases) {
    // Clears the previous case's back end, since the last two cases expect none to be installed.
    InstallBackend("");
    // Called for its side effect: it drops what was logged so far, so the later comparison can be
    // exact.
    Logged();
    InitGraphicsDriver(c.Name);
    EXPECT_EQ(InstalledBackend(), c.Installed) << c.Name;
    EXPECT_EQ(Logged(), c.Lines) << c.Name;
  }
}

TEST_F(RendererTest, CreateLoadsFontsAndTheWindowPicture) {
  // TrueType data under the .fnt name, which the renderer must load all the same.
  test::WriteFileBytes(Dir / "data/Fonts/font.fnt", ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  ASSERT_TRUE(SavePixmapPNG(*TPixmap::Create(24, 24, PF_RGBA8888, 0xFF00FF00u), Dir / "data/Graphics/win.png", 9));
  // Must be set before Open, as the window picture is loaded when the renderer is created. The 24
  // by 24 picture becomes nine frames of 8 by 8.
  GlobalConsts->WIN_IMAGE = "win";
  TRenderer& r = Open(640, 480, 0, 0);
  EXPECT_EQ(AutoImageFlags(), 0);
  EXPECT_EQ(r.Width, 320.0f);
  EXPECT_EQ(r.Height, 240.0f);
  ASSERT_TRUE(r.FontDEF);
  EXPECT_FALSE(r.FontMENU);
  EXPECT_EQ(GetImageFont(), r.FontDEF);
  ASSERT_TRUE(r.WindowImg);
  EXPECT_EQ(r.WindowImg->Frames(), 9);
  EXPECT_EQ(r.WindowImg->Width, 8);
  EXPECT_EQ(r.WindowImg->Flags(), 0);
  // A font that cannot be loaded falls back to the default file.
  r.LoadMenuFont("Fonts/missing.ttf");
  // The default menu font file does not exist in this folder either, so the fallback leaves no
  // font. LoadBasicFont does find its default, the font.fnt written above.
  EXPECT_FALSE(r.FontMENU);
  r.LoadMenuTitleFont("Fonts/missing.ttf");
  r.LoadBasicFont("Fonts/missing.ttf");
  ASSERT_TRUE(r.FontDEF);
  // None of these makes the font current.
  r.SetFont(nullptr);
  r.LoadBasicFont("Fonts/font.fnt");
  EXPECT_FALSE(GetImageFont());
  TRenderer::Create(400, 300);
  EXPECT_EQ(Renderer->Width, 400.0f);
}

TEST_F(RendererTest, DrawImgDrawsScaledAndLogsBadRequests) {
  TRenderer& r = Open(640, 480, 1, 0);
  auto strip = TImage::Create(1, 1, 3, 0);
  for (int f = 0; f < 3; ++f) {
    // The frame number goes into the green byte, so frame 2 reads back as 0xFF0002FF.
    strip->Lock(f)->ClearPixels(0xFF0000FFu | (f << 8));
    strip->Unlock(f);
  }
  r.DrawImg(strip, 10, 20, 2);
  // Frames count from 0, so 3 is the first one out of range. It must be logged and not drawn, as
  // must the missing picture below.
  r.DrawImg(strip, 10, 20, 3);
  r.DrawImg(nullptr, 1.5f, 2, 0);
  auto frame = GrabPixmap(0, 0, 640, 480);
  // Scale 2 turns (10, 20) into (20, 40), and the one-pixel frame into 2 by 2.
  EXPECT_EQ(frame->ReadPixel(20, 40), 0xFF0002FFu);
  EXPECT_EQ(frame->ReadPixel(21, 41), 0xFF0002FFu);
  EXPECT_EQ(frame->ReadPixel(22, 42), OPAQUE_BLACK);
  const std::string log = Logged();
  EXPECT_NE(log.find("TRenderer :: WARNING: frame out of range -- image has 3 frames (x=10.0000000, y=20.0000000, "
                     "frame=3)\r\n"),
            std::string::npos);
  EXPECT_NE(log.find("TRenderer :: WARNING: trying to draw a NULL image (x=1.50000000, y=2.00000000, frame=0)\r\n"),
            std::string::npos);
}

TEST_F(RendererTest, TheMouseIsReadInVirtualPixels) {
  TRenderer& r = Open(800, 600, 1, 0);
  struct TCase {
    int X, Y, VX, VY;
  };
  // The origin (80, 60) is taken off, the rest is halved and cut towards zero. 79 gives -0.5 and
  // so 0, like 81; 78 gives -1, and 57 gives -1.5 and so -1. 719 gives 319.5 and so 319.
  for (const TCase& c : {TCase{81, 61, 0, 0}, TCase{79, 59, 0, 0}, TCase{78, 57, -1, -1}, TCase{719, 539, 319, 239}}) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = c.X;
    e.motion.y = c.Y;
    DispatchEvent(e);
    EXPECT_EQ(r.GetMouseX(), c.VX) << c.X;
    EXPECT_EQ(r.GetMouseY(), c.VY) << c.Y;
  }
}

TEST_F(RendererTest, ScriptsReachTheRendererByName) {
  TRenderer& r = Open(320, 240, 0, 0);
  const TTypeId* type = TTypeId::ForName("TRenderer");
  ASSERT_TRUE(type);
  EXPECT_EQ(type->Fields().back()->Name(), "FontMENUTITLE");
  EXPECT_EQ(type->FindField("MousePic")->TypeName(), "TImage");
  // The method is declared as PaletteColor; the lower-case name must find it too.
  const TMethod* palette = type->FindMethod("palettecolor");
  ASSERT_TRUE(palette);
  const std::vector<TValue> args{TValue::OfLong(1)};
  EXPECT_EQ(palette->Invoke(r, args).AsLong(), 0x00FF00);
}

}  // namespace
}  // namespace mx
