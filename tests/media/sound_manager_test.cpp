/*
 * Tests the sound manager largely by listening to it: tones are written to disk, a sound table is
 * put into GlobalConsts, the manager is started, and frames pulled from the mix are compared with
 * the decoded samples. UseTable has to come before Start, because loading the sounds reads that
 * table. Each pull moves the playing channels on, so successive calls hear successive stretches
 * and a wrong start, pause or restart shows as a shifted position. Channel choice, sound numbers
 * and music bookkeeping are read straight from the manager's public fields.
 */
#include "media/sound_manager.h"

#include <cmath>

#include "core/global_consts.h"
#include "media/media_types.h"
#include "media_fixture.h"
#include "platform/type_id.h"
#include "support/audio_support.h"

namespace mx {
namespace {

using test::MakeOgg;
using test::MakeWav;
using test::PullMix;
using Samples = std::vector<int16_t>;

// The left side of the next frames of the mix.
Samples HearLeft(int frames) {
  // Pulling also passes time: a call whose result is dropped just moves playback on by that many
  // frames.
  const Samples mix = PullMix(frames);
  Samples left;
  // Left and right alternate in the mix, so the even positions are the left side.
  for (size_t i = 0; i < mix.size(); i += 2) left.push_back(mix[i]);
  return left;
}

// Builds what HearLeft should return for a stretch of a sound. The index wraps at the end of the
// data, as a loop does, and each value is scaled, rounded to nearest and clamped to 16 bits: 20000
// at volume 2 gives 32767. One sample per frame is assumed, which holds for the mono files made
// here.
Samples Part(const Ref<TSound>& sound, size_t from, size_t count, float volume = 1) {
  const Samples& data = sound->Sample()->Data();
  Samples out;
  for (size_t i = from; i < from + count; ++i)
    out.push_back(static_cast<int16_t>(std::clamp(std::nearbyint(data[i % data.size()] * volume), -32768.0f, 32767.0f)));
  return out;
}

// Has 64 values to match HearLeft(64).
const Samples SILENCE(64, 0);

class SoundManagerTest : public test::TMediaFixture {
protected:
  void SetUp() override {
    TMediaFixture::SetUp();
    // UseTable swaps the global constants, so they are kept here and put back in TearDown for the
    // tests that follow.
    SavedConsts = GlobalConsts;
  }
  void TearDown() override {
    TMediaFixture::TearDown();
    GlobalConsts = SavedConsts;
  }

  // The sound table of game.ini: a name per entry ("" for none) with its priority. Each named
  // sound gets a one-second WAV of its own pitch unless its name begins with "missing".
  void UseTable(const std::vector<std::pair<std::string, int32_t>>& table, int32_t count = -1) {
    Ref<TIniParser> ini = New<TIniParser>();
    ini->Init();
    // A negative count argument means the size of the table; zero or more is written as it is,
    // whatever the table holds.
    ini->SetInt("sounds", "count", count >= 0 ? count : static_cast<int32_t>(table.size()));
    for (size_t i = 0; i < table.size(); ++i) {
      const auto& [name, priority] = table[i];
      const std::string entry = "sounds[" + std::to_string(i) + "]";
      // An unnamed entry still gets a priority and still uses up its number, so later entries are
      // not shifted.
      if (!name.empty()) ini->SetString("sounds", entry + ".filename", name);
      ini->SetInt("sounds", entry + ".priority", priority);
      // A name beginning with "missing" stays in the table without a file, which gives an entry
      // whose load fails.
      if (!name.empty() && !name.starts_with("missing")) {
        // The pitch is 200 + 50 * i, so entry 3 sounds at 350 Hz and the sounds can be told apart
        // in the mix.
        ASSERT_TRUE(MakeWav(Dir / ("Data/Sounds/" + name + ".wav"), "-r 44100 -c 1 -b 16",
                            "synth 1 sine " + std::to_string(200 + 50 * i)));
      }
    }
    GlobalConsts = TGlobalConsts::Create(*ini, false);
  }

  // Create only sets up the channels; the numbered sounds exist once LoadSounds has run.
  Ref<TSoundManager> Start(int32_t soundChannels, int32_t musicChannels = 1, float soundVolume = 1,
                           float musicVolume = 1) {
    Ref<TSoundManager> sm = TSoundManager::Create(soundVolume, musicVolume, soundChannels, musicChannels);
    sm->LoadSounds();
    return sm;
  }

  // Writes three tracks of different pitch. ASSERT_TRUE returns from the function it stands in, so
  // the helper has to be void.
  void MakeTracks() {
    for (const char* name : {"a", "b", "c"})
      ASSERT_TRUE(MakeOgg(Dir / ("Data/Music/" + std::string(name) + ".ogg"), "-r 44100 -c 1 -b 16",
                          std::string("synth 1 sine ") + (name[0] == 'a' ? "300" : name[0] == 'b' ? "500" : "700")));
  }

  // The tests compare exact sample positions, so the mix may move only when they pull it.
  test::TManualMixing Manual;
  Ref<TGlobalConsts> SavedConsts;
};

TEST_F(SoundManagerTest, CreateMakesTheChannelsAndReplacesTheManagerBefore) {
  UseTable({});
  const Ref<TSoundManager> first = Start(0, 0);
  EXPECT_EQ(SoundMan, first);
  // Asking for no channels still gives one of each kind.
  EXPECT_EQ(first->SoundChannels.size(), 1u);
  EXPECT_EQ(first->MusicChannels.size(), 1u);
  EXPECT_EQ(first->SoundNumbers, (std::vector<int32_t>{-1}));
  EXPECT_EQ(first->MusicFiles, (std::vector<std::string>{""}));
  EXPECT_EQ(first->MusicCounters, (std::vector<int32_t>{0}));
  EXPECT_EQ(first->LastActiveMusicChannel, -1);
  EXPECT_EQ(first->automap, 1);
  EXPECT_EQ(first->alwaysrestart, 0);
  // Held so that the channel can be examined after its manager has been replaced.
  const Ref<TChannel> old = first->SoundChannels[0];
  const Ref<TSoundManager> second = Start(3, 2);
  EXPECT_EQ(SoundMan, second);
  EXPECT_TRUE(old->Stopped());
  // Replacing a manager empties its slots, so the old one no longer occupies mixer channels.
  EXPECT_FALSE(first->SoundChannels[0] || first->MusicChannels[0]);
  EXPECT_EQ(second->SoundChannels.size(), 3u);
  EXPECT_EQ(second->MusicChannels.size(), 2u);
  for (const auto& c : second->SoundChannels) EXPECT_TRUE(c);
}

TEST_F(SoundManagerTest, ChannelsThatCannotBeHadAreLoggedAndTakenLater) {
  UseTable({{"s0", 0}});
  std::vector<Ref<TChannel>> others;
  // Leaves two channels free for the four wanted: sound channels 0 and 1 get them, sound channel 2
  // and the music channel go without.
  for (int i = 0; i < MAX_AUDIO_CHANNELS - 2; ++i) others.push_back(TChannel::Allocate());
  const Ref<TSoundManager> sm = Start(3, 1);
  EXPECT_EQ(LogBody(),
            "TSoundManager :: ERROR: cannot allocate sound channel #2\n"
            "TSoundManager :: ERROR: cannot allocate music channel #0\n");
  EXPECT_FALSE(sm->SoundChannels[2]);
  // Dropping these references gives the channels back to the mixer.
  others.clear();
  // The empty slot counts as idle, the highest idle one is taken, and filled first.
  const Ref<TChannel> ch = sm->PlaySoundNumber(0);
  ASSERT_TRUE(ch);
  EXPECT_EQ(sm->SoundChannels[2], ch);
  EXPECT_TRUE(ch->Playing());
}

TEST_F(SoundManagerTest, ChannelCountsAreBoundedByTheMixer) {
  UseTable({});
  const Ref<TSoundManager> sm = Start(2000000000, 1);
  // The request is cut down before anything is allocated, so the log has no line per refused sound
  // channel. The sound channels then fill the whole mixer and leave none for music.
  EXPECT_EQ(sm->SoundChannels.size(), static_cast<size_t>(MAX_AUDIO_CHANNELS));
  EXPECT_EQ(LogBody(), "TSoundManager :: ERROR: cannot allocate music channel #0\n");
}

TEST_F(SoundManagerTest, TheTableGivesNumberedSoundsFromTheCache) {
  // A plain entry, one without a name, one whose file is absent, and one in a subfolder with mixed
  // case.
  UseTable({{"s0", 4}, {"", 7}, {"missing", 2}, {"Fx/S3", 1}});
  const Ref<TSoundManager> sm = Start(3);
  ASSERT_EQ(sm->Sounds.size(), 4u);
  EXPECT_EQ(sm->Sounds[0]->filename, "Sounds/s0");
  EXPECT_EQ(sm->Sounds[1]->Priority, 7);
  // Table entries share the cache's objects, whichever case the name is asked for in.
  EXPECT_EQ(sm->Sounds[0]->Sound, ResMan->GetSound("sounds/S0", 0));
  EXPECT_EQ(sm->Sounds[0]->LoopedSound, ResMan->GetSound("Sounds/s0", 1));
  EXPECT_FALSE(sm->Sounds[1]->Sound || sm->Sounds[2]->Sound || sm->Sounds[2]->LoopedSound);
  // Entries without a sound (1 and 2) and numbers outside the table (-1, 4 and 99) are refused
  // alike.
  for (int32_t n : {1, 2, -1, 4, 99}) {
    EXPECT_EQ(sm->GetBestChannelForSound(n), -1) << n;
    EXPECT_FALSE(sm->PlaySoundNumber(n)) << n;
    EXPECT_FALSE(sm->PlayLoopedSound(n, nullptr)) << n;
  }
  EXPECT_EQ(sm->GetIndexForSound(sm->Sounds[3]->Sound.Get()), 3);
  // Entries 1 and 2 hold no sound themselves, so a null argument must not be matched to them.
  EXPECT_EQ(sm->GetIndexForSound(nullptr), -1);
  EXPECT_EQ(sm->GetIndexForSoundFile("SOUNDS/fx/s3"), 3);
  EXPECT_EQ(sm->GetIndexForSoundFile("Sounds/s9"), -1);
}

TEST_F(SoundManagerTest, ANegativeCountMeansNoSounds) {
  // Only used to write s0.wav. The negative count is set by hand below, since the helper would
  // take it to mean the table's size.
  UseTable({{"s0", 1}}, 0);
  Ref<TIniParser> ini = New<TIniParser>();
  ini->Init();
  ini->SetString("sounds", "count", "-3");
  ini->SetString("sounds", "sounds[0].filename", "s0");
  GlobalConsts = TGlobalConsts::Create(*ini, false);
  EXPECT_TRUE(Start(2)->Sounds.empty());
}

TEST_F(SoundManagerTest, PriorityDecidesWhichChannelANewSoundTakes) {
  UseTable({{"s0", 5}, {"s1", 5}, {"s2", 5}, {"s3", 5}, {"s4", 3}, {"s5", 5}, {"s6", 9}});
  const Ref<TSoundManager> sm = Start(4);
  // Idle channels first, the highest one each time.
  for (int32_t n = 0; n < 4; ++n) ASSERT_EQ(sm->PlaySoundNumber(n), sm->SoundChannels[3 - n]) << n;
  EXPECT_EQ(sm->SoundNumbers, (std::vector<int32_t>{3, 2, 1, 0}));
  // Priority 3 is below the 5 on every channel, so the sound is not played at all.
  EXPECT_EQ(sm->GetBestChannelForSound(4), -1);
  EXPECT_FALSE(sm->PlaySoundNumber(4));
  // An equal priority is enough to replace a sound, and the highest such channel is picked. Asking
  // does not claim it, so the next query gets 3 as well.
  EXPECT_EQ(sm->GetBestChannelForSound(5), 3);
  EXPECT_EQ(sm->GetBestChannelForSound(6), 3);
  ASSERT_TRUE(sm->PlaySoundNumber(6));
  EXPECT_EQ(sm->SoundNumbers, (std::vector<int32_t>{3, 2, 1, 6}));
  // The most important sound is not replaced by a lesser one.
  EXPECT_EQ(sm->GetBestChannelForSound(5), 2);
  // Channel 3 now carries priority 9, which is why the query before moved down to channel 2.
  EXPECT_TRUE(sm->SoundPlaying());
}

TEST_F(SoundManagerTest, ASoundNumberRestartsOnItsOwnChannel) {
  // Number 7 is larger than any channel index here, so confusing sound numbers with channels would
  // show.
  UseTable({{"s0", 0}, {"s1", 0}, {"s2", 0}, {"s3", 0}, {"s4", 0}, {"s5", 0}, {"s6", 0}, {"s7", 0}});
  const Ref<TSoundManager> sm = Start(3);
  const Ref<TSound> seven = sm->Sounds[7]->Sound;
  const Ref<TChannel> ch = sm->PlaySoundNumber(7);
  ASSERT_EQ(ch, sm->SoundChannels[2]);
  EXPECT_EQ(HearLeft(100), Part(seven, 0, 100));
  EXPECT_EQ(sm->PlaySoundNumber(7), ch);
  // Hearing the first 100 samples again shows a restart; without one, samples 100 to 199 would
  // come.
  EXPECT_EQ(HearLeft(100), Part(seven, 0, 100));
  // Even once it has ended, the channel stays the number's own.
  HearLeft(MIX_RATE);
  EXPECT_FALSE(sm->SoundPlaying());
  EXPECT_EQ(sm->GetBestChannelForSound(7), 2);
}

TEST_F(SoundManagerTest, SoundsOutsideTheTablePlayOnTheFirstChannel) {
  UseTable({{"s0", 0}, {"s1", 0}});
  ASSERT_TRUE(MakeWav(Dir / "Data/Sounds/extra.wav", "-r 44100 -c 1 -b 16", "synth 1 sine 900"));
  const Ref<TSoundManager> sm = Start(3);
  // The file is found in the table as number 1, so it goes by number and takes the highest idle
  // channel.
  EXPECT_EQ(sm->PlaySoundFile("sounds/S1"), sm->SoundChannels[2]);
  EXPECT_EQ(sm->SoundNumbers[2], 1);
  EXPECT_EQ(sm->PlaySoundFile("Sounds/extra"), sm->SoundChannels[0]);
  // A sound without a number is recorded as -1.
  EXPECT_EQ(sm->SoundNumbers[0], -1);
  sm->automap = 0;
  // With automap off, a sound is no longer traced back to its number, so even one from the table
  // goes to channel 0.
  EXPECT_EQ(sm->PlaySound(sm->Sounds[1]->Sound), sm->SoundChannels[0]);
  EXPECT_EQ(sm->SoundNumbers[0], -1);
  EXPECT_FALSE(sm->PlaySound(nullptr));
  EXPECT_FALSE(sm->PlaySoundFile("Sounds/none"));
}

TEST_F(SoundManagerTest, ALoopBelongsToTheObjectThatStartedIt) {
  UseTable({{"s0", 0}, {"s1", 0}, {"s2", 0}, {"s3", 0}, {"s4", 0}, {"s5", 0}, {"s6", 0}, {"s7", 0}});
  const Ref<TSoundManager> sm = Start(3);
  const Ref<TObject> a = New<TObject>(), b = New<TObject>();
  const Ref<TSound> loop = sm->Sounds[7]->LoopedSound;
  const Ref<TChannel> ch = sm->PlayLoopedSound(7, a.Get());
  ASSERT_TRUE(ch);
  EXPECT_EQ(HearLeft(1000), Part(loop, 0, 1000));
  // A repeated request from the same owner returns the running channel, so callers may ask again
  // without restarting the loop.
  EXPECT_EQ(sm->PlayLoopedSound(7, a.Get()), ch);
  // Not started again, and round past its end.
  EXPECT_EQ(HearLeft(MIX_RATE), Part(loop, 1000, MIX_RATE));
  EXPECT_TRUE(ch->Playing());
  // Another object's stop request is ignored.
  sm->StopLoopedSound(7, b.Get());
  EXPECT_TRUE(ch->Playing());
  sm->StopLoopedSound(7, a.Get());
  EXPECT_TRUE(ch->Stopped());
  // A stopped channel is not reused: its slot gets a new one and the sound number is cleared.
  EXPECT_NE(sm->SoundChannels[2], ch);
  EXPECT_TRUE(sm->SoundChannels[2]);
  EXPECT_EQ(sm->SoundNumbers[2], -1);
  EXPECT_FALSE(sm->SoundPlaying());
  EXPECT_EQ(HearLeft(64), SILENCE);
}

TEST_F(SoundManagerTest, StopSoundsEndsEveryLoopAndItsOwnership) {
  UseTable({{"s0", 0}, {"s1", 0}});
  const Ref<TSoundManager> sm = Start(2);
  Ref<TObject> owner = New<TObject>();
  sm->PlayLoopedSound(1, owner.Get());
  sm->PlaySoundNumber(0);
  // The copied references keep the old channels alive for the checks after their slots are
  // refilled.
  const std::vector<Ref<TChannel>> before = sm->SoundChannels;
  sm->StopSounds();
  EXPECT_FALSE(sm->SoundPlaying());
  EXPECT_FALSE(sm->Sounds[1]->LoopedOwner);
  // Unlike StopLoopedSound, StopSounds leaves the sound numbers in place.
  EXPECT_EQ(sm->SoundNumbers, (std::vector<int32_t>{0, 1}));
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_TRUE(before[i]->Stopped());
    EXPECT_TRUE(sm->SoundChannels[i] && !sm->SoundChannels[i]->Stopped());
  }
  // The owner is not kept alive by its loop.
  sm->PlayLoopedSound(1, owner.Get());
  owner = nullptr;
  EXPECT_FALSE(sm->Sounds[1]->LoopedOwner);
}

TEST_F(SoundManagerTest, VolumesApplyToEveryChannelOfTheirKind) {
  UseTable({{"s0", 0}});
  MakeTracks();
  const Ref<TSoundManager> sm = Start(2, 1, 0.5f, 1);
  const Ref<TSound> s0 = sm->Sounds[0]->Sound;
  sm->PlaySoundNumber(0);
  EXPECT_EQ(HearLeft(200), Part(s0, 0, 200, 0.5f));
  sm->SetSoundVolume(2);
  EXPECT_EQ(sm->SoundVolume, 2.0f);
  // The new volume reaches a sound already playing, which carries on at sample 200.
  EXPECT_EQ(HearLeft(200), Part(s0, 200, 200, 2));
  sm->StopSounds();
  sm->PlaySoundNumber(0);
  // StopSounds put in new channels, and these must start with the current volume, not the one
  // given at creation.
  EXPECT_EQ(HearLeft(200), Part(s0, 0, 200, 2));
  sm->StopSounds();
  sm->SetMusicFile("a");
  sm->SetMusicVolume(0.25f);
  // The sounds were stopped first, so only the music is in the mix. Nothing was pulled between
  // start and volume change, so even the first sample has the new volume.
  EXPECT_EQ(HearLeft(200), Part(sm->CacheMusic("A"), 0, 200, 0.25f));
}

TEST_F(SoundManagerTest, MusicTracksPauseInPlaceAndTheOldestChannelIsReplaced) {
  UseTable({});
  MakeTracks();
  const Ref<TSoundManager> sm = Start(1, 2);
  // Asking for the tracks here gives the decoded data to compare with, so losses from the Ogg
  // coding do not matter.
  const Ref<TSound> a = sm->CacheMusic("a"), b = sm->CacheMusic("B"), c = sm->CacheMusic("c");
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(a->Looped());
  sm->SetMusicFile("a");
  EXPECT_EQ(sm->GetCurrentMusic(), "A");
  EXPECT_TRUE(sm->MusicPlaying());
  EXPECT_EQ(HearLeft(1000), Part(a, 0, 1000));
  sm->SetMusicFile("b");
  EXPECT_EQ(sm->MusicFiles, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(HearLeft(500), Part(b, 0, 500));
  sm->SetMusicFile("A");
  EXPECT_EQ(sm->LastActiveMusicChannel, 0);
  // Track a was paused after 1000 frames and goes on from there; the 500 frames of b did not move
  // it.
  EXPECT_EQ(HearLeft(500), Part(a, 1000, 500));
  sm->SetMusicFile("c");
  // Both channels are taken, so c replaces b, the track not playing.
  EXPECT_EQ(sm->MusicFiles, (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(sm->LastActiveMusicChannel, 1);
  // The channel just switched to has 0 and a's has grown to 1, so a is the one to go next.
  EXPECT_EQ(sm->MusicCounters, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(HearLeft(500), Part(c, 0, 500));
  sm->SetMusicFile("b");
  EXPECT_EQ(sm->MusicFiles, (std::vector<std::string>{"B", "C"}));
  // Track b lost its place along with its channel and begins again.
  EXPECT_EQ(HearLeft(500), Part(b, 0, 500));
}

TEST_F(SoundManagerTest, RestartingPlaysATrackFromItsStart) {
  UseTable({});
  MakeTracks();
  const Ref<TSoundManager> sm = Start(1, 2);
  const Ref<TSound> a = sm->CacheMusic("a");
  sm->SetMusicFile("a");
  HearLeft(700);
  // PlayMusicFile starts over even when the track is already current, where SetMusicFile would go
  // on.
  sm->PlayMusicFile("a");
  EXPECT_EQ(HearLeft(300), Part(a, 0, 300));
  sm->alwaysrestart = 1;
  sm->SetMusicFile("b");
  // Track a was paused at frame 300 and would resume there if alwaysrestart were 0.
  sm->SetMusicFile("a");
  EXPECT_EQ(HearLeft(300), Part(a, 0, 300));
}

TEST_F(SoundManagerTest, NoTrackOrAMissingOnePausesAllMusic) {
  UseTable({});
  MakeTracks();
  const Ref<TSoundManager> sm = Start(1, 2);
  for (const char* none : {"", "missing"}) {
    sm->SetMusicFile("a");
    sm->SetMusicFile("b");
    sm->SetMusicFile(none);
    EXPECT_EQ(sm->GetCurrentMusic(), "") << none;
    EXPECT_FALSE(sm->MusicPlaying()) << none;
    EXPECT_EQ(sm->LastActiveMusicChannel, -1) << none;
    EXPECT_EQ(HearLeft(64), SILENCE) << none;
  }
  // The tracks were only paused: both channels still hold their files.
  EXPECT_EQ(sm->MusicFiles, (std::vector<std::string>{"A", "B"}));
}

TEST_F(SoundManagerTest, ResumedMusicPlaysButIsNotTheCurrentTrackUntilTheNextSwitch) {
  UseTable({});
  MakeTracks();
  const Ref<TSoundManager> sm = Start(1, 1);
  const Ref<TSound> a = sm->CacheMusic("a");
  sm->SetMusicFile("a");
  HearLeft(100);
  sm->StopMusic();
  EXPECT_FALSE(sm->MusicPlaying());
  EXPECT_EQ(HearLeft(64), SILENCE);
  sm->ResumeMusic();
  EXPECT_TRUE(sm->MusicChannels[0]->Playing());
  // The silent frames pulled while stopped did not advance the track.
  EXPECT_EQ(HearLeft(100), Part(a, 100, 100));
  EXPECT_EQ(sm->GetCurrentMusic(), "");
  // The channel is running, yet MusicPlaying goes by the current track, which StopMusic cleared
  // and ResumeMusic does not restore.
  EXPECT_FALSE(sm->MusicPlaying());
  sm->SetMusicFile("a");
  EXPECT_EQ(sm->GetCurrentMusic(), "A");
  EXPECT_TRUE(sm->MusicPlaying());
  sm->StopAll();
  EXPECT_EQ(HearLeft(64), SILENCE);
}

// Scripts call by name through the type registry, which checks the classes of objects passed.
TEST_F(SoundManagerTest, MethodsAreReachedByNameWithCheckedArguments) {
  UseTable({{"s0", 0}});
  RegisterMediaTypes();
  const Ref<TSoundManager> sm = Start(2);
  // Type names are found without regard to case.
  const TTypeId* type = TTypeId::ForName("tsoundmanager");
  ASSERT_EQ(type, &sm->Type());
  const TValue number[] = {TValue::OfLong(0, FieldKind::Int)};
  EXPECT_EQ(type->FindMethod("PlaySoundNumber")->Invoke(*sm, number).Object.Get(), sm->SoundChannels[1].Get());
  const TValue sound[] = {TValue::OfObject(sm->Sounds[0]->Sound)};
  EXPECT_EQ(type->FindMethod("GetIndexForSound")->Invoke(*sm, sound).AsLong(), 0);
  // The manager is an object but not a sound, so the call must throw instead of passing it on.
  const TValue notASound[] = {TValue::OfObject(sm)};
  EXPECT_THROW(type->FindMethod("GetIndexForSound")->Invoke(*sm, notASound), std::invalid_argument);
  EXPECT_TRUE(TTypeId::ForName("TRessourceManager"));
  EXPECT_TRUE(TTypeId::ForName("TSoundEntry"));
}

}  // namespace
}  // namespace mx
