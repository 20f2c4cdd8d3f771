#include <gtest/gtest.h>

#include <functional>

#include "platform/events.h"
#include "renderer_fixture.h"

namespace mx {
namespace {

constexpr uint32_t OLD = 0xFF0000FFu, NEW = 0xFFFF0000u;

class RendererFadeTest : public test::TRendererFixture {
protected:
  // The old picture in blue on a 320 by 240 screen; every flip is counted and may act.
  TRenderer& OpenScreen(int w = 320, int h = 240) {
    TRenderer& r = Open(w, h, 0, 0);
    r.SetClsColorValue(0x0000FF);
    r.Clear();
    SetFlipHook([this] {
      ++Flips;
      if (OnFlip) OnFlip();
    });
    New = TImage::Create(320, 240, 1, 0);
    New->Lock(0)->ClearPixels(NEW);
    New->Unlock(0);
    return r;
  }
  void TearDown() override {
    SetFlipHook(nullptr);
    test::TRendererFixture::TearDown();
  }
  // Ends the fade with a key press at that flip.
  void PressAt(int flip) {
    OnFlip = [this, flip] {
      if (Flips != flip) return;
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.scancode = SDL_SCANCODE_SPACE;
      DispatchEvent(e);
    };
  }
  test::TClockScope Clock;
  int Flips = 0;
  std::function<void()> OnFlip;
  Ref<TImage> New;
};

TEST_F(RendererFadeTest, FadeOutAndInRunTheirStepsToAndFromBlack) {
  TRenderer& r = OpenScreen();
  r.SetColorValue(0x123456);
  std::vector<uint32_t> seen;
  OnFlip = [&] { seen.push_back(Frame()->ReadPixel(100, 100)); };
  EXPECT_EQ(r.FadeOut(30), 0);
  ASSERT_EQ(Flips, 31);
  EXPECT_EQ(seen.front(), OLD);
  EXPECT_EQ(seen[15] & 0xFF, 0x7Fu);  // half way
  EXPECT_EQ(seen.back(), OPAQUE_BLACK);
  EXPECT_EQ(r.GetColorValue(), 0x123456);
  EXPECT_EQ(GetAlpha(), 1.0f);
  EXPECT_EQ(GetBlend(), GlobalConsts->DEF_BLEND);
  r.Clear();
  seen.clear();
  EXPECT_EQ(r.FadeIn(4), 0);
  EXPECT_EQ(seen, (std::vector<uint32_t>{OPAQUE_BLACK, 0xFF000040u, 0xFF00007Fu, 0xFF0000BFu, OLD}));
  // No steps: the last frame at once, no division by zero.
  seen.clear();
  EXPECT_EQ(r.FadeOut(0), 0);
  EXPECT_EQ(seen, std::vector<uint32_t>{OPAQUE_BLACK});
}

TEST_F(RendererFadeTest, CrossFadesBlendInTheNewPicture) {
  TRenderer& r = OpenScreen();
  EXPECT_EQ(r.CrossFade(New), 0);
  EXPECT_EQ(Flips, 101);
  EXPECT_EQ(Frame()->ReadPixel(319, 239), NEW);
  r.Clear();
  Flips = 0;
  std::vector<uint32_t> top, bottom;
  OnFlip = [&] {
    top.push_back(Frame()->ReadPixel(5, 0));
    bottom.push_back(Frame()->ReadPixel(5, 239));
  };
  EXPECT_EQ(r.CrossFadeDown(New), 0);
  EXPECT_EQ(Flips, 240 + 87);
  // Row 0 gains alpha in frames 1 to 85, the last row in frames 240 to 324.
  EXPECT_EQ(top[0], OLD);
  EXPECT_EQ(top[85], NEW);
  EXPECT_EQ(bottom[239], OLD);
  EXPECT_NE(bottom[240], OLD);
  EXPECT_EQ(bottom[324], NEW);
  EXPECT_EQ(GetBlend(), GlobalConsts->DEF_BLEND);
}

TEST_F(RendererFadeTest, AnyInputEndsTheScriptFadesAtOnce) {
  struct TCase {
    const char* Name;
    std::function<int32_t(TRenderer&, const Ref<TImage>&)> Fade;
  };
  const TCase cases[] = {
      {"DoomFade", [](TRenderer& r, const Ref<TImage>& i) { return r.DoomFade(i); }},
      {"CrossFade", [](TRenderer& r, const Ref<TImage>& i) { return r.CrossFade(i); }},
      {"CrossFadeDown", [](TRenderer& r, const Ref<TImage>& i) { return r.CrossFadeDown(i); }},
      {"FizzleFade", [](TRenderer& r, const Ref<TImage>& i) { return r.FizzleFade(i, 10); }},
      {"FizzleFadeDown", [](TRenderer& r, const Ref<TImage>& i) { return r.FizzleFadeDown(i); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRenderer& r = OpenScreen();
    Flips = 0;
    PressAt(3);
    EXPECT_EQ(c.Fade(r, New), 1);
    EXPECT_EQ(Flips, 3);
    EXPECT_EQ(r.FrameLimit, 60);
    EXPECT_EQ(GetBlend(), GlobalConsts->DEF_BLEND);
  }
}

TEST_F(RendererFadeTest, FizzlesRevealEveryPixelTheirSequencesReach) {
  TRenderer& r = OpenScreen();
  EXPECT_EQ(r.FizzleFade(New, 0), 0);
  EXPECT_EQ(Flips, 0);
  // 7680 states a frame of the 131071 in the sequence.
  EXPECT_EQ(r.FizzleFade(New, 10), 0);
  EXPECT_EQ(Flips, 18);
  auto f = Frame();
  EXPECT_EQ(f->ReadPixel(0, 0), OLD);  // state 0 is not in the sequence
  for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {319, 239}, {160, 120}}) EXPECT_EQ(f->ReadPixel(x, y), NEW) << x << y;
  r.Clear();
  Flips = 0;
  EXPECT_EQ(r.FizzleFadeDown(New), 0);
  EXPECT_EQ(Flips, 240 + 160 + 1);
  f = Frame();
  int old = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) old += f->ReadPixel(x, y) != NEW;
  EXPECT_EQ(old, 0);
}

TEST_F(RendererFadeTest, DoomFadeMeltsColumnsDownAtThirtyFrames) {
  TRenderer& r = OpenScreen(800, 600);  // scale 2.5: columns of 5 window pixels
  auto frame0 = Frame();
  std::vector<int> moved;  // columns whose top pixel shows the new picture after frame 1
  OnFlip = [&] {
    if (Flips != 1) return;
    auto f = Frame();
    for (int c = 0; c < 160; ++c) moved.push_back(f->ReadPixel(5 * c + 2, 0) == NEW);
  };
  EXPECT_EQ(r.DoomFade(New), 0);
  EXPECT_EQ(r.FrameLimit, 60);
  EXPECT_EQ(Clock.Clock.Delays.front(), 33);
  ASSERT_EQ(moved.size(), 160u);
  // 44 picks start at most 44 columns; each sits a few virtual pixels low.
  const int started = static_cast<int>(std::count(moved.begin(), moved.end(), 1));
  EXPECT_GT(started, 0);
  EXPECT_LE(started, 44);
  EXPECT_EQ(Frame()->ReadPixel(400, 599), NEW);
  EXPECT_EQ(Frame()->ReadPixel(0, 0), NEW);
  EXPECT_GT(Flips, 30);
}

}  // namespace
}  // namespace mx
