/*
 * Checks the safe graphics start against scripted surroundings: a fake opener, an overridden mode
 * list, a message box with a fixed answer and a log in a temporary folder. A test sets the list
 * and the answer, runs Start, then compares the exit code, the questions, the opener's records,
 * the captured output or the log. The hooks are set through free functions, so TearDown has to
 * take them back. The last test drops the fake and opens through the drawing layer.
 */
#include "core/graphics_start.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "platform/display_modes.h"
#include "support/test_support.h"

namespace mx {
namespace {

using Modes = std::vector<TGraphicsMode>;

// A display that opens at the size asked for (or stays closed) and records what was done.
class TFakeOpener : public TGraphicsOpener {
public:
  // With false, Open still returns an object but the size stays 0x0, so only Width and Height tell
  // the caller of the failure.
  bool Comes = true;
  std::string Calls;
  TGraphicsMode Opened;
  Ref<TGraphics> Open(int32_t width, int32_t height, int32_t depth, int32_t hertz, int32_t flags) override {
    Calls += "open ";
    Opened = {width, height, depth, hertz};
    if (Comes) _W = width, _H = height;
    return New<TGraphics>();
  }
  int32_t Width() override { return _W; }
  int32_t Height() override { return _H; }
  void Cls() override { Calls += "cls "; }
  void Flip() override { Calls += "flip "; }

private:
  int32_t _W = 0, _H = 0;
};

class GraphicsStartTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetGraphicsOpener(&opener);
    SetLogFileName(dir / "log.txt");
    OpenLog(false);
    SetMessageBoxHandler(TMessageBoxHandler{nullptr, [this](const std::string& text) {
                                              questions.push_back(text);
                                              return answer;
                                            }});
  }
  // The opener hook points at a member and the message handler captures this, so both must be
  // cleared before the fixture is destroyed.
  void TearDown() override {
    SetGraphicsOpener(nullptr);
    SetGraphicsModesOverride(std::nullopt);
    SetMessageBoxHandler(std::nullopt);
    CloseLog();
    SetLogFileName("log.txt");
  }
  // Closes the log before reading it, so call this after Start; TearDown then closes it a second
  // time.
  std::string Log() {
    CloseLog();
    return test::ReadFileBytes(dir / "log.txt");
  }
  // Runs the start and returns the exit code, or -1 when the program went on.
  int Start(int w, int h, int depth, int hz) {
    // While this object lives, ending the program throws ProgramEnd, which brings a failed start
    // back as a code. Failing tests expect a code above 0, so the -1 cannot pass for one.
    test::TEndThrows ends;
    try {
      graphics = StartGraphicsSafe(w, h, depth, hz, 0);
    } catch (const ProgramEnd& e) {
      return e.Code;
    }
    return -1;
  }

  test::TTempDir dir;
  test::TCapture capture;
  TFakeOpener opener;
  std::vector<std::string> questions;
  // 1 takes the offered mode, 0 keeps the requested one and -1 aborts.
  int answer = 1;
  Ref<TGraphics> graphics;
};

TEST_F(GraphicsStartTest, WindowIsNeverQuestionedAndClearsTwiceAroundOneFlip) {
  SetGraphicsModesOverride(Modes{{800, 600, 32, 60}});
  // Depth 0 asks for a window, so 640x480 raises no question although the list holds only 800x600.
  EXPECT_EQ(Start(640, 480, 0, 60), -1);
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(graphics);
  EXPECT_EQ(opener.Opened, (TGraphicsMode{640, 480, 0, 60}));
  EXPECT_EQ(opener.Calls, "open cls flip cls ");
  EXPECT_EQ(capture.Out, "Starting Graphics-Mode: (640,480,0,60) ... OK\n");
  EXPECT_NE(Log().find("\r\nStarting Graphics-Mode: (640,480,0,60) ... OK\r\n"), std::string::npos);
}

TEST_F(GraphicsStartTest, ListedModeOpensWithoutQuestion) {
  SetGraphicsModesOverride(Modes{{1024, 768, 32, 60}, {800, 600, 32, 60}});
  EXPECT_EQ(Start(800, 600, 32, 60), -1);
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(capture.Out, "Starting Graphics-Mode: (800,600,32,60) ... OK\n");
}

TEST_F(GraphicsStartTest, OffersTheClosestListedModeAndYesOpensIt) {
  // For 1000x700, the mode 1024x768 is off by 24 and 68 and replaces 800x600, which is off by 200
  // and 100. For 900x700, 800x600 is nearer in width (100 against 124) but farther in height (100
  // against 68), so the first mode stays.
  struct Case {
    Modes List;
    TGraphicsMode Wanted, Offered;
  } cases[] = {
      // every later mode is at least as close in all four values
      {{{640, 480, 32, 60}, {800, 600, 32, 60}, {1024, 768, 32, 60}}, {1000, 700, 32, 60}, {1024, 768, 32, 60}},
      // closer in width but farther in height does not replace the first
      {{{1024, 768, 32, 60}, {800, 600, 32, 60}}, {900, 700, 32, 60}, {1024, 768, 32, 60}},
      {{{640, 480, 32, 75}, {640, 480, 32, 60}}, {640, 480, 32, 70}, {640, 480, 32, 75}},
      // a tie goes to the later mode
      {{{640, 480, 32, 50}, {640, 480, 32, 70}}, {640, 480, 32, 60}, {640, 480, 32, 70}},
  };
  for (const Case& c : cases) {
    SetGraphicsModesOverride(c.List);
    questions.clear();
    capture.Out.clear();
    EXPECT_EQ(Start(c.Wanted.Width, c.Wanted.Height, c.Wanted.Depth, c.Wanted.Hertz), -1);
    ASSERT_EQ(questions.size(), 1u);
    const TGraphicsMode& o = c.Offered;
    EXPECT_NE(questions[0].find(": \n" + std::to_string(o.Width) + "x" + std::to_string(o.Height) + ", " +
                                std::to_string(o.Depth) + " bits, " + std::to_string(o.Hertz) + " Hz\n\n"),
              std::string::npos)
        << questions[0];
    EXPECT_EQ(opener.Opened, o);
    // Searching backwards from position 0 can match only at the start, so this demands the line
    // without UNSUPPORTED.
    EXPECT_EQ(capture.Out.rfind("Starting Graphics-Mode: (", 0), 0u);
  }
  // After the loop the question is that of the last case, so this text depends on which case
  // stands last.
  EXPECT_EQ(questions[0],
            "The graphics mode you selected is not fully supported by your system \nand could cause the game to "
            "crash.\n\nWould you like to switch to this supported mode: \n640x480, 32 bits, 70 Hz\n\nPressing Abort "
            "will quit the game.");
}

TEST_F(GraphicsStartTest, NoKeepsTheRequestAndLogsItUnsupported) {
  SetGraphicsModesOverride(Modes{{1024, 768, 32, 60}});
  answer = 0;
  EXPECT_EQ(Start(1000, 700, 32, 60), -1);
  EXPECT_EQ(opener.Opened, (TGraphicsMode{1000, 700, 32, 60}));
  EXPECT_NE(Log().find("\r\nStarting UNSUPPORTED Graphics-Mode: (1000,700,32,60) ... OK\r\n"), std::string::npos);
}

TEST_F(GraphicsStartTest, AbortEndsWithFailureBeforeOpening) {
  SetGraphicsModesOverride(Modes{{1024, 768, 32, 60}});
  answer = -1;
  EXPECT_GT(Start(1000, 700, 32, 60), 0);
  EXPECT_EQ(opener.Calls, "");
  EXPECT_NE(Log().find("\r\nUSER ABORT\r\n"), std::string::npos);
}

TEST_F(GraphicsStartTest, DisplayThatStaysClosedEndsWithFailure) {
  opener.Comes = false;
  EXPECT_GT(Start(640, 480, 0, 60), 0);
  EXPECT_EQ(capture.Out.find("OK"), std::string::npos);
  EXPECT_EQ(opener.Calls.find("cls"), std::string::npos);
  EXPECT_NE(Log().find("\r\nStarting Graphics-Mode: (640,480,0,60) ... ERROR\r\n"), std::string::npos);
}

TEST_F(GraphicsStartTest, EmptyModeListOpensTheRequest) {
  SetGraphicsModesOverride(Modes{});
  // With nothing to offer there is no question, yet the mode is still reported as unsupported.
  EXPECT_EQ(Start(1280, 720, 32, 60), -1);
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(capture.Out, "Starting UNSUPPORTED Graphics-Mode: (1280,720,32,60) ... OK\n");
}

TEST_F(GraphicsStartTest, TheDrawingLayerOpensTheWindow) {
  SetGraphicsOpener(nullptr);
  EXPECT_EQ(Start(320, 200, 0, 60), -1);
  ASSERT_TRUE(graphics);
  EXPECT_EQ(std::make_pair(graphics->Width, graphics->Height), std::make_pair(320, 200));
  EXPECT_EQ(std::make_pair(GraphicsWidth(), GraphicsHeight()), std::make_pair(320, 200));
  // The fixture does not close a real window, so the test has to.
  CloseGraphics();
  EXPECT_EQ(capture.Out, "Starting Graphics-Mode: (320,200,0,60) ... OK\n");
}

}  // namespace
}  // namespace mx
