/*
 * Checks the life of a graphics mode: opening, drawing, flipping and closing it, and how its
 * back-end is chosen. The first group runs on each back-end, and the rest covers choice by name,
 * the order of work inside Flip, and the software back-end stepping in where GL fails. A scope
 * object opens and closes the mode in most cases, so what holds after closing is tested behind the
 * scope's brace.
 */
#include "platform/graphics/graphics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "graphics_scope.h"
#include "platform/events.h"
#include "platform/graphics/backend.h"
#include "platform/system.h"

namespace mx {
namespace {

using test::ALL_BACKENDS;
using test::GrabWindow;
using test::TGraphicsScope;

// Has no SetUp, because the tests open modes themselves and some look at the state before or after
// one.
class GraphicsOnEachBackend : public testing::TestWithParam<const char*> {};

TEST_P(GraphicsOnEachBackend, OpensHeadlessAndCloses) {
  {
    TGraphicsScope scope(GetParam(), 320, 200);
    ASSERT_TRUE(scope.Mode);
    // The chosen back-end really runs: no silent fall-back to software.
    EXPECT_EQ(scope.Mode->Backend, GetParam());
    // The driver is compared only if the environment names one, so the test also runs where SDL
    // picks its own.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) EXPECT_EQ(VideoDriverName(), driver);
    EXPECT_EQ(GraphicsWidth(), 320);
    EXPECT_EQ(GraphicsHeight(), 200);
    EXPECT_EQ(GraphicsDepth(), 0);
    EXPECT_EQ(GraphicsHertz(), 60);
    EXPECT_EQ(CurrentGraphics(), scope.Mode);
    auto frame = GrabWindow();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->ReadPixel(319, 199), OPAQUE_BLACK);
  }
  EXPECT_EQ(GraphicsWidth(), 0);
  EXPECT_FALSE(CurrentGraphics());
  // With no mode open, drawing must do nothing and a grab must give null.
  DrawRect(0, 0, 10, 10);
  Cls();
  EXPECT_FALSE(GrabPixmap(0, 0, 4, 4));
}

// Fades grab the picture on screen after it was flipped.
TEST_P(GraphicsOnEachBackend, TheFrameSurvivesFlip) {
  TGraphicsScope scope(GetParam(), 64, 48);
  SetClsColor(30, 60, 90);
  Cls();
  SetColor(200, 10, 10);
  DrawRect(5, 5, 20, 10);
  auto before = GrabWindow();
  // Flipped twice, since with two buffers shown in turn a single flip could hide a stale picture.
  Flip(0);
  Flip(0);
  auto after = GrabWindow();
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(after->ReadPixel(x, y), before->ReadPixel(x, y)) << x << "," << y;
  // The first pixel of the rectangle, and below it the one just left of it, which shows the clear
  // colour.
  EXPECT_EQ(after->ReadPixel(5, 5), 0xFFC80A0Au);
  EXPECT_EQ(after->ReadPixel(4, 5), 0xFF1E3C5Au);
}

TEST_P(GraphicsOnEachBackend, TheCaptionFollowsTheTitle) {
  const std::string old = AppTitle();
  TGraphicsScope scope(GetParam(), 32, 32);
  SetAppTitle("Zolt \xE4\xF6\xFC");
  // The title is Latin-1 inside and UTF-8 for SDL: E4 becomes C3 A4. Changing it reaches the
  // window that is already open.
  EXPECT_STREQ(SDL_GetWindowTitle(CurrentBackend()->Window()), "Zolt \xC3\xA4\xC3\xB6\xC3\xBC");
  SetAppTitle(old);
}

// An image may outlive the back-end that drew it, and may be dropped before the frame that
// shows it is flipped.
TEST_P(GraphicsOnEachBackend, ImagesOutliveBackEndsAndDrawAfterBeingDropped) {
  auto image = TImage::Create(2, 2, 1, 0);
  image->Lock(0)->ClearPixels(0xFF00FF00u);
  image->Unlock(0);
  {
    // The image is first drawn under GL, and that mode is closed before the back-end under test
    // draws it again.
    TGraphicsScope first("GL", 16, 16);
    DrawImage(*image, 0, 0);
    Flip(0);
  }
  TGraphicsScope scope(GetParam(), 16, 16);
  DrawImage(*image, 1, 1);
  {
    auto temporary = TImage::Create(2, 2, 1, 0);
    temporary->Lock(0)->ClearPixels(0xFF0000FFu);
    temporary->Unlock(0);
    DrawImage(*temporary, 4, 4);
  }
  // Both images are now gone while their drawing still waits for the flip, and the frame must show
  // them all the same.
  image = nullptr;
  Flip(0);
  auto frame = GrabWindow();
  EXPECT_EQ(frame->ReadPixel(2, 2), 0xFF00FF00u);
  EXPECT_EQ(frame->ReadPixel(5, 5), 0xFF0000FFu);
  EXPECT_EQ(frame->ReadPixel(0, 0), OPAQUE_BLACK);
}

INSTANTIATE_TEST_SUITE_P(Backends, GraphicsOnEachBackend, testing::ValuesIn(ALL_BACKENDS), test::BackendName);

TEST(Graphics, BackEndsAreChosenByName) {
  // Case does not matter when choosing, and the name is reported in its own spelling.
  EXPECT_TRUE(InstallBackend("d3d9"));
  EXPECT_EQ(InstalledBackend(), "D3D9");
  // An unknown name is refused and leaves the earlier choice standing.
  EXPECT_FALSE(InstallBackend("Glide"));
  EXPECT_EQ(InstalledBackend(), "D3D9");
  EXPECT_TRUE(InstallBackend(""));
  TGraphicsScope scope("", 32, 32);
  ASSERT_TRUE(scope.Mode);
  EXPECT_EQ(scope.Mode->Backend, "GL");
}

TEST(Graphics, FlipTakesTheEventsThenRunsTheHook) {
  // The handler stays added after the test, so the list it writes to must outlive it. The flag
  // keeps a repeated run from adding a second handler, which would record each event twice.
  static std::vector<std::string> seen;
  static bool added = false;
  if (!added) {
    AddEventHandler([](const SDL_Event& e) {
      if (e.type == SDL_USEREVENT) seen.push_back("event " + std::to_string(e.user.code));
    });
    added = true;
  }
  seen.clear();
  TGraphicsScope scope("D3D7", 32, 32);
  SetFlipHook([] { seen.push_back("hook"); });
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  e.user.code = 4711;
  SDL_PushEvent(&e);
  Flip(0);
  SetFlipHook({});
  // The event is used up and the hook is cleared, so this flip must add nothing to the list.
  Flip(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"event 4711", "hook"}));
}

// Runs in a process of its own, since it restarts SDL's video on a driver without GL.
void OpenWithoutGL() {
  // Video has to stop first, so that its next start reads the changed driver name.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  InstallBackend("GL");
  auto mode = OpenGraphics(40, 30, 0, 60);
  // GL was asked for, but the mode names the back-end that really runs.
  bool ok = mode && VideoDriverName() == "dummy" && mode->Backend == "D3D7";
  SetColor(1, 2, 3);
  DrawRect(0, 0, 40, 30);
  Flip(0);
  ok = ok && GrabWindow()->ReadPixel(39, 29) == 0xFF010203u;
  // The result travels as the exit code, since the parent process sees no assertions made here.
  // _Exit leaves at once, without running exit handlers or static destructors.
  std::_Exit(ok ? 0 : 1);
}

TEST(Graphics, SoftwareTakesOverWhereNoGLContextCanBeMade) {
  // This style starts the test program afresh for the child instead of going on from a fork, so
  // SDL state from earlier tests is not carried over.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(OpenWithoutGL(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace mx
