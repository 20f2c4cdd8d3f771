/*
 * Checks that audio requested by name through the path manager decodes to the same data as the
 * source file read directly. The path manager and the loader table are global, so the fixture sets
 * both up before a test and empties both after it.
 */
#include "core/audio_loaders.h"

#include <gtest/gtest.h>

#include "core/data_loaders.h"
#include "core/path_manager.h"
#include "platform/audio/sound.h"
#include "support/audio_support.h"
#include "support/test_support.h"
#include "support/zip_builder.h"

namespace mx {
namespace {

using test::MakeOgg;
using test::MakeWav;
using test::ReadFileBytes;
using test::TTempDir;
using test::TZipBuilder;

class AudioLoadersTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetPathManager();
    RegisterAudioLoaders();
  }
  void TearDown() override {
    ResetPathManager();
    DataLoaders() = {};
  }
  TTempDir Dir;
};

// Archive members reach the readers as streams, folders as paths; both decode the same.
TEST_F(AudioLoadersTest, SamplesAndSoundsLoadFromFoldersAndArchiveMembers) {
  // The sources lie in a folder that is never added as a path, so the loads by name can be served
  // only by the Data folder or the archive.
  ASSERT_TRUE(MakeWav(Dir / "src/jump.wav", "-r 22050 -c 1 -b 16", "synth 0.1 sine 500"));
  ASSERT_TRUE(MakeOgg(Dir / "src/theme.ogg", "-r 44100 -c 2 -b 16", "synth 0.3 sine 300 sine 400"));
  const Ref<TAudioSample> jump = LoadAudioSample(Dir / "src/jump.wav");
  const Ref<TAudioSample> theme = LoadAudioSample(Dir / "src/theme.ogg");
  ASSERT_TRUE(jump && theme);
  TZipBuilder()
      .Add("Sounds/jump.wav", ReadFileBytes(Dir / "src/jump.wav"), 0)
      .Add("Music/theme.ogg", ReadFileBytes(Dir / "src/theme.ogg"))
      .Save(Dir / "game.zip", true);
  test::WriteFileBytes(Dir / "Data/Sounds/step.wav", ReadFileBytes(Dir / "src/jump.wav"));
  PathManager.AddPath(Dir / "Data");
  PathManager.AddPath(Dir / "game.zip");

  // Names carry no extension, so the lookup has to find .wav and .ogg itself. The step file holds
  // the bytes of jump, hence the shared expectation.
  for (const auto& [name, want] : {std::pair{"Sounds/jump", jump}, {"Music/theme", theme}, {"Sounds/step", jump}}) {
    Ref<TAudioSample> got = RefCast<TAudioSample>(PathManager.LoadAudioSampleEx(name));
    ASSERT_TRUE(got) << name;
    EXPECT_EQ(got->Data(), want->Data()) << name;
  }
  Ref<TSound> looped = RefCast<TSound>(PathManager.LoadSoundEx("Music/theme", SOUND_LOOP));
  Ref<TSound> once = RefCast<TSound>(PathManager.LoadSoundEx("Sounds/jump", 0));
  ASSERT_TRUE(looped && once);
  EXPECT_TRUE(looped->Looped());
  EXPECT_FALSE(once->Looped());
  // A name that is not found gives null.
  EXPECT_FALSE(PathManager.LoadSoundEx("Sounds/missing", 0));
}

}  // namespace
}  // namespace mx
