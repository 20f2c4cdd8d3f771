/*
 * Feeds hand-made SDL events through DispatchEvent and then calls OnFlip, the per-frame hook, to
 * see what it makes of them. Time comes from a virtual clock that the tests move by hand, so
 * pointer hiding and the sleep while suspended are checked without real waiting. An event alone
 * settles nothing about the pointer or quitting: the expectations are read after the next OnFlip.
 */
#include "game/main_program.h"

#include <gtest/gtest.h>

#include "core/input_handler.h"
#include "core/joystick.h"
#include "core/log.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/pointer.h"
#include "support/test_support.h"

namespace mx {
namespace {

void Send(const SDL_Event& e) { DispatchEvent(e); }

void MoveMouse(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  Send(e);
}

void WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  Send(e);
}

class FlipHookTest : public ::testing::Test {
protected:
  // The hook, the input units and the pointer hold state outside the fixture, so it is reset here
  // before each test.
  void SetUp() override {
    InitInput();
    InitJoystickUnit();
    InitInputHandlerUnit();
    ResetFlipHook();
    ShowPointer();
  }
  test::TClockScope clock;
};

TEST_F(FlipHookTest, StillPointerHidesAfterMoreThanOneSecondAndMovingShowsIt) {
  MoveMouse(10, 10);
  OnFlip();  // the move is noticed now
  clock.Clock.Now += 1000;
  OnFlip();
  EXPECT_TRUE(PointerVisible()) << "1000 ms exactly still shows it";
  // 1000 + 16 = 1016 ms since the move was noticed, which is past the limit.
  clock.Clock.Now += 16;
  OnFlip();
  EXPECT_FALSE(PointerVisible());
  MoveMouse(11, 10);
  OnFlip();
  EXPECT_TRUE(PointerVisible());
  // Moving once a second or faster keeps it visible.
  for (int i = 0; i < 5; ++i) {
    clock.Clock.Now += 900;
    MoveMouse(12 + i, 10);
    OnFlip();
    EXPECT_TRUE(PointerVisible());
  }
}

// A clock whose sleeps hand the focus back after a few steps, as a user returning would.
class TReturningClock : public TVirtualClock {
public:
  int StepsAway = 3;
  void Delay(int ms) override {
    TVirtualClock::Delay(ms);
    // The third Delay brings StepsAway to 0 and sends the focus event; without it OnFlip would go
    // on sleeping.
    if (--StepsAway == 0) WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  }
};

TEST_F(FlipHookTest, SuspendedProgramSleepsInSixteenMillisecondSteps) {
  TReturningClock returning;
  SetClock(&returning);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(AppSuspended());
  OnFlip();
  EXPECT_FALSE(AppSuspended());
  EXPECT_EQ(returning.Delays, (std::vector<int>{16, 16, 16}));
  // returning is a local object, so the fixture's clock must be installed again before it goes out
  // of scope.
  SetClock(&clock.Clock);
}

TEST_F(FlipHookTest, TerminateRequestLogsAndEndsAtOnce) {
  test::TTempDir dir;
  SetLogFileName(dir / "log.txt");
  OpenLog(false);
  test::TEndThrows ends;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Send(quit);
  EXPECT_THROW(OnFlip(), ProgramEnd);
  CloseLog();
  SetLogFileName("log.txt");
  EXPECT_NE(test::ReadFileBytes(dir / "log.txt").find("Quick shutdown by AppTerminate (no settings were saved!)\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace mx
