/*
 * Tests the mixer by pulling short stretches of its stereo output and comparing them with expected
 * sample values. Sounds are built from a few literal samples and played on allocated channels; a
 * pull of n frames returns 2n values, left and right in turn, and moves the playing channels on.
 * The last test instead lets SDL's dummy driver consume the output at its own pace, so it polls
 * for the end.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "platform/audio/channel.h"
#include "support/audio_support.h"

namespace mx {
namespace {

using test::PullMix;
using test::TManualMixing;
using Samples = std::vector<int16_t>;

Ref<TSound> MakeSound(Samples data, int32_t channels = 1, int32_t rate = MIX_RATE, int32_t flags = 0) {
  return TSound::Create(TAudioSample::Create(rate, channels, std::move(data)), flags);
}

Ref<TSound> Constant(int16_t value, int frames, int32_t flags = 0) {
  return MakeSound(Samples(static_cast<size_t>(frames), value), 1, MIX_RATE, flags);
}

// Left or right samples of a pulled mix.
Samples Side(const Samples& mix, int side) {
  Samples out;
  for (size_t i = side; i < mix.size(); i += 2) out.push_back(mix[i]);
  return out;
}

class MixerTest : public ::testing::Test {
protected:
  TManualMixing Manual;
};

TEST_F(MixerTest, VolumeAndPanScaleEachSide) {
  struct TCase {
    float Volume, Pan;
    int16_t Left, Right;
  };
  // Pan lowers only the side it turns away from: volume 2 with pan -0.25 gives 1000 * 2 on the
  // left and 1000 * 2 * 0.75 on the right. A negative volume counts as 0, and pan 7 as 1.
  const TCase cases[] = {
      {1, 0, 1000, 1000},    {0.5f, 0, 500, 500},  {2, 0, 2000, 2000}, {0, 0, 0, 0},       {-1, 0, 0, 0},
      {1, -1, 1000, 0},      {1, 1, 0, 1000},      {1, 0.5f, 500, 1000}, {2, -0.25f, 2000, 1500},
      {1, 7, 0, 1000},
  };
  for (const TCase& c : cases) {
    // Only 2 of the 10 frames are pulled, so the next case relies on this channel going silent
    // when its reference is dropped.
    Ref<TChannel> ch = TChannel::Allocate();
    ASSERT_TRUE(ch);
    ch->SetVolume(c.Volume);
    ch->SetPan(c.Pan);
    ch->Play(Constant(1000, 10));
    EXPECT_EQ(PullMix(2), (Samples{c.Left, c.Right, c.Left, c.Right})) << c.Volume << " " << c.Pan;
  }
}

TEST_F(MixerTest, StereoSamplesKeepTheirSidesAndChannelsAddUpSaturating) {
  Ref<TChannel> a = TChannel::Allocate(), b = TChannel::Allocate();
  a->Play(MakeSound({1000, -2000, 3000, -4000}, 2));
  b->Play(MakeSound({100, 200}, 1));
  EXPECT_EQ(PullMix(3), (Samples{1100, -1900, 3200, -3800, 0, 0}));
  a->Play(Constant(30000, 4));
  b->Play(Constant(-30000, 4));
  b->SetPan(-1);
  a->SetVolume(2);
  // The sum is clamped, not each channel: left is 60000 - 30000 = 30000, where clamping first
  // would give 2767. Right is 60000, cut to 32767.
  EXPECT_EQ(PullMix(1), (Samples{30000, 32767}));
  b->Stop();
  a->Play(Constant(-20000, 4));
  EXPECT_EQ(PullMix(1), (Samples{-32768, -32768}));
}

TEST_F(MixerTest, RateScalesTheSampleRateAndAShortSoundEnds) {
  const Samples ramp = {0, 100, 200, 300, 400, 500, 600, 700};
  struct TCase {
    int32_t SampleRate;
    float Rate;
    Samples Heard;  // then silence
  };
  // The step through the sound is Rate * SampleRate / MIX_RATE. At a step of 0.5 the values
  // between samples are interpolated, and the last 700 is repeated because no sample follows it.
  const TCase cases[] = {
      {MIX_RATE, 1, ramp},
      {MIX_RATE, 2, {0, 200, 400, 600}},
      {MIX_RATE, 0.5f, {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 700}},
      {MIX_RATE / 2, 1, {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 700}},
      {MIX_RATE / 2, 4, {0, 200, 400, 600}},
  };
  for (const TCase& c : cases) {
    Ref<TChannel> ch = TChannel::Allocate();
    ch->SetRate(c.Rate);
    ch->Play(MakeSound(ramp, 1, c.SampleRate));
    EXPECT_TRUE(ch->Playing());
    Samples left = Side(PullMix(static_cast<int32_t>(c.Heard.size())), 0);
    EXPECT_EQ(left, c.Heard) << c.SampleRate << " at " << c.Rate;
    EXPECT_FALSE(ch->Playing()) << c.SampleRate << " at " << c.Rate;
    EXPECT_EQ(Side(PullMix(2), 0), (Samples{0, 0}));
  }
}

TEST_F(MixerTest, ALoopedSoundStartsAgainAndKeepsPlaying) {
  Ref<TChannel> ch = TChannel::Allocate();
  ch->Play(MakeSound({100, 200, 300}, 1, MIX_RATE, SOUND_LOOP));
  EXPECT_EQ(Side(PullMix(7), 0), (Samples{100, 200, 300, 100, 200, 300, 100}));
  EXPECT_TRUE(ch->Playing());
  // Looping belongs to the sound and not the channel, so this replacement ends after its 2
  // samples.
  ch->Play(MakeSound({5, 6}, 1));
  EXPECT_EQ(Side(PullMix(3), 0), (Samples{5, 6, 0}));
  EXPECT_FALSE(ch->Playing());
  // A channel whose sound ended plays the next one.
  EXPECT_TRUE(ch->Play(MakeSound({7}, 1)));
  EXPECT_EQ(Side(PullMix(1), 0), (Samples{7}));
}

TEST_F(MixerTest, PauseHoldsThePlaceAndCueWaitsForTheStart) {
  Ref<TChannel> ch = TChannel::Allocate();
  const Ref<TSound> ramp = MakeSound({1, 2, 3, 4, 5}, 1);
  ch->Play(ramp);
  EXPECT_EQ(Side(PullMix(2), 0), (Samples{1, 2}));
  ch->SetPaused(true);
  EXPECT_FALSE(ch->Playing());
  EXPECT_EQ(Side(PullMix(2), 0), (Samples{0, 0}));
  ch->SetPaused(false);
  EXPECT_EQ(Side(PullMix(2), 0), (Samples{3, 4}));
  // Cue goes back to the start and holds there paused: the unplayed 5 is dropped, and the silent
  // frame uses up no sample.
  ch->Cue(ramp);
  EXPECT_FALSE(ch->Playing());
  EXPECT_EQ(Side(PullMix(1), 0), (Samples{0}));
  ch->SetPaused(false);
  EXPECT_TRUE(ch->Playing());
  EXPECT_EQ(Side(PullMix(2), 0), (Samples{1, 2}));
}

TEST_F(MixerTest, AStoppedChannelIsNeverUsedAgain) {
  Ref<TChannel> ch = TChannel::Allocate();
  ch->Play(Constant(1000, 100, SOUND_LOOP));
  // Stop is final, unlike a sound that runs out, after which the channel can play again.
  ch->Stop();
  EXPECT_TRUE(ch->Stopped());
  EXPECT_FALSE(ch->Playing());
  EXPECT_FALSE(ch->Play(Constant(1000, 100)));
  EXPECT_FALSE(ch->Cue(Constant(1000, 100)));
  ch->SetPaused(false);
  EXPECT_FALSE(ch->Playing());
  EXPECT_EQ(PullMix(1), (Samples{0, 0}));
  EXPECT_FALSE(TChannel::Allocate()->Play(nullptr));
}

TEST_F(MixerTest, AllocationFailsWhenEveryChannelIsInUseAndRecovers) {
  // The references kept here hold the channels in use; without them the loop would never run out.
  std::vector<Ref<TChannel>> held;
  while (Ref<TChannel> ch = TChannel::Allocate()) held.push_back(ch);
  EXPECT_EQ(held.size(), static_cast<size_t>(MAX_AUDIO_CHANNELS));
  held.back()->Stop();
  EXPECT_TRUE(TChannel::Allocate());
  // A channel whose last holder lets go is silent and frees its place.
  held[0]->Play(Constant(1000, 100));
  held.clear();
  EXPECT_EQ(PullMix(1), (Samples{0, 0}));
  EXPECT_TRUE(TChannel::Allocate());
}

// The real output path: SDL's silent driver consumes the mix in real time, so a sound ends.
TEST(AudioOutput, TheDummyDriverPlaysSoundsToTheirEnd) {
  // This must come before the output is opened, since SDL picks its driver then.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SetManualMixing(false);
  Ref<TChannel> ch = TChannel::Allocate();
  ASSERT_TRUE(ch);
  EXPECT_EQ(AudioDriverName(), "dummy");
  ch->Play(Constant(1000, MIX_RATE / 20));
  // The sound lasts a twentieth of a second; the 10-second limit keeps a stalled driver from
  // hanging the test.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ch->Playing() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(ch->Playing());
  CloseAudioOutput();
  EXPECT_EQ(AudioDriverName(), "");
}

}  // namespace
}  // namespace mx
