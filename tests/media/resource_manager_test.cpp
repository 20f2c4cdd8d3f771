/*
 * Drives the cache of pictures, sounds and samples with files written for each test. The fixture
 * creates a manager, a test puts WAV or PNG files into the data folder and asks for them by name,
 * and the returned references are compared to see whether an object was shared or made anew. The
 * public maps show the exact keys, the load counters show how often a file was really read, and
 * the log shows which failures are reported.
 */
#include "media/resource_manager.h"

#include "media_fixture.h"
#include "support/audio_support.h"

namespace mx {
namespace {

using test::MakeWav;

// The top byte is alpha, so this colour is fully opaque.
constexpr uint32_t RED = 0xFFC02010;

class ResourceManagerTest : public test::TMediaFixture {
protected:
  void SetUp() override {
    TMediaFixture::SetUp();
    Cache = TRessourceManager::Create();
  }
  Ref<TRessourceManager> Cache;
};

TEST_F(ResourceManagerTest, CreateMakesTheOneCache) {
  EXPECT_EQ(ResMan, Cache);
  // A second Create hands back the existing cache, unlike TSoundManager::Create, which replaces
  // the manager before it.
  EXPECT_EQ(TRessourceManager::Create(), Cache);
  EXPECT_TRUE(Cache->ImageMap.empty() && Cache->SoundMap.empty() && Cache->SampleMap.empty());
}

TEST_F(ResourceManagerTest, SoundsIgnoreCaseAndAPlainAndALoopedSoundShareTheSample) {
  ASSERT_TRUE(MakeWav(Dir / "Data/Sounds/jump.wav", "-r 22050 -c 1 -b 16", "synth 0.05 sine 500"));
  // The name has neither data folder nor extension; the lookup adds both and finds jump.wav
  // despite the capital J.
  const Ref<TSound> plain = Cache->GetSound("Sounds/Jump", 0);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->Looped());
  EXPECT_EQ(Cache->GetSound("SOUNDS/jump", 0), plain);
  const Ref<TSound> looped = Cache->GetSound("sounds/jump", 1);
  ASSERT_TRUE(looped);
  EXPECT_NE(looped, plain);
  EXPECT_TRUE(looped->Looped());
  EXPECT_EQ(looped->Sample(), plain->Sample());
  EXPECT_EQ(Cache->GetSample("Sounds/JUMP"), plain->Sample());
  EXPECT_EQ(SampleLoads, 1);
  // Keys are stored in upper case and a looped sound gets the prefix "l*". A map counts 0 or 1 per
  // key, so a sum of 2 means both entries exist.
  EXPECT_EQ(Cache->SoundMap.count("SOUNDS/JUMP") + Cache->SoundMap.count("l*SOUNDS/JUMP"), 2u);
}

TEST_F(ResourceManagerTest, FailedLoadsAreTriedAgain) {
  EXPECT_FALSE(Cache->GetSound("Sounds/late", 0));
  EXPECT_FALSE(Cache->GetImage("Graphics/late.png"));
  // A failure must leave no entry behind, or an empty result would be served after the file has
  // appeared.
  EXPECT_TRUE(Cache->SoundMap.empty() && Cache->SampleMap.empty() && Cache->ImageMap.empty());
  ASSERT_TRUE(MakeWav(Dir / "Data/Sounds/late.wav", "-r 22050 -c 1 -b 16", "synth 0.05 sine 500"));
  MakePicture("Graphics/late.png", 4, 4, [](int, int) { return RED; });
  EXPECT_TRUE(Cache->GetSound("Sounds/late", 0));
  EXPECT_TRUE(Cache->GetImage("Graphics/late.png"));
}

TEST_F(ResourceManagerTest, PicturesAreKeyedByTheirNameAsGiven) {
  MakePicture("Graphics/hero.png", 8, 8, [](int, int) { return RED; });
  const Ref<TImage> hero = Cache->GetImage("Graphics/hero.png");
  ASSERT_TRUE(hero);
  EXPECT_EQ(Cache->GetImage("Graphics/hero.png"), hero);
  EXPECT_EQ(ImageLoads, 1);
  // The folders are searched without regard to case, the cache is not.
  const Ref<TImage> other = Cache->GetImage("GRAPHICS/HERO.PNG");
  ASSERT_TRUE(other);
  EXPECT_NE(other, hero);
  EXPECT_EQ(ImageLoads, 2);
}

TEST_F(ResourceManagerTest, StripsAreCutAndCachedByCellsAndFrames) {
  // Four columns and three rows of 16x16 cells, each with its index plus one in the red byte, so a
  // pixel tells which cell it came from.
  MakePicture("Graphics/enemy.png", 64, 48, [](int x, int y) { return 0xFF000000u | (x / 16 + 4 * (y / 16) + 1) << 16; });
  const Ref<TImage> strip = Cache->GetAnimImage("Graphics/enemy.png", 16, 16, 5, 3);
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->Frames(), 3);
  // Frame 0 is cell 5, at column 1 and row 1: red is 1 + 4 * 1 + 1 = 6.
  EXPECT_EQ(strip->Frame(0)->ReadPixel(0, 0), 0xFF060000u);
  EXPECT_EQ(Cache->GetAnimImage("Graphics/enemy.png", 16, 16, 5, 3), strip);
  // The key is the name, cell width, cell height, first cell and frame count, so asking for two
  // frames instead of three makes another strip.
  EXPECT_TRUE(Cache->ImageMap.count("Graphics/enemy.png:16:16:5:3"));
  EXPECT_NE(Cache->GetAnimImage("Graphics/enemy.png", 16, 16, 5, 2), strip);
}

TEST_F(ResourceManagerTest, AStripOfAllCellsNeedsCellsThatDivideThePicture) {
  MakePicture("Graphics/enemy.png", 64, 48, [](int, int) { return RED; });
  const Ref<TImage> all = Cache->GetAnimImageEx("Graphics/enemy.png", 16, 16, 12);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->Frames(), 12);
  EXPECT_EQ(Cache->GetAnimImageEx("Graphics/enemy.png", 16, 16, 12), all);
  // Starting at cell 0 and taking all 12 is the same strip, so both calls must yield one object.
  EXPECT_EQ(Cache->GetAnimImage("Graphics/enemy.png", 16, 16, 0, 12), all);
  EXPECT_TRUE(Cache->ImageMap.count("Graphics/enemy.png:16:16:m12"));
  // 64x48 holds only 4 * 3 = 12 cells of 16x16. A width of 20 leaves 4 of 64 pixels over, and a
  // height of 20 leaves 8 of 48.
  EXPECT_FALSE(Cache->GetAnimImageEx("Graphics/enemy.png", 16, 16, 13));
  EXPECT_FALSE(Cache->GetAnimImageEx("Graphics/enemy.png", 20, 16, 1));
  EXPECT_FALSE(Cache->GetAnimImageEx("Graphics/enemy.png", 16, 20, 1));
  EXPECT_FALSE(Cache->GetAnimImageEx("Graphics/missing.png", 16, 16, 1));
  // Only the path manager's search speaks.
  EXPECT_EQ(LogBody(), "PathManager :: ERROR: File \"Graphics/missing.png\" not found!\n\n");
}

TEST_F(ResourceManagerTest, BadCellSizesAreLoggedOnEveryRequest) {
  MakePicture("Graphics/enemy.png", 64, 48, [](int, int) { return RED; });
  EXPECT_FALSE(Cache->GetAnimImage("Graphics/enemy.png", 0, 16, 0, 1));
  // The refusal is not remembered, so the same request logs a second line.
  EXPECT_FALSE(Cache->GetAnimImage("Graphics/enemy.png", 0, 16, 0, 1));
  EXPECT_FALSE(Cache->GetAnimImageEx("Graphics/enemy.png", 16, -2, 1));
  EXPECT_FALSE(Cache->GetWhiteAnimImage("Graphics/enemy.png", -1, 0, 0, 1));
  EXPECT_EQ(LogBody(),
            "ResMan :: ERROR: Tried to load image with CellWidth=0, CellHeight=16\n"
            "ResMan :: ERROR: Tried to load image with CellWidth=0, CellHeight=16\n"
            "ResMan :: ERROR: Tried to load image with CellWidth=16, CellHeight=-2\n"
            "ResMan :: ERROR: Tried to load image with CellWidth=-1, CellHeight=0\n");
  // The cell size is checked before the picture is read, so nothing was loaded.
  EXPECT_EQ(ImageLoads, 0);
}

TEST_F(ResourceManagerTest, SilhouettesAreWhiteWithTheirAlphaAndLeaveTheSpriteAlone) {
  // Alpha runs from opaque to fully transparent. 0x80336699 must become 0x80FFFFFF, and even the
  // invisible 0x00123456 becomes 0x00FFFFFF.
  const uint32_t colours[] = {0xFFC02010, 0x80336699, 0x10FF0000, 0x00123456};
  MakePicture("Graphics/enemy.png", 4, 1, [&](int x, int) { return colours[x]; });
  const Ref<TImage> sprite = Cache->GetAnimImage("Graphics/enemy.png", 2, 1, 0, 2);
  const Ref<TImage> white = Cache->GetWhiteAnimImage("Graphics/enemy.png", 2, 1, 0, 2);
  ASSERT_TRUE(sprite && white);
  EXPECT_NE(white, sprite);
  EXPECT_EQ(Cache->GetWhiteAnimImage("Graphics/enemy.png", 2, 1, 0, 2), white);
  EXPECT_TRUE(Cache->ImageMap.count("Graphics/enemy.png:W:2:1:0:2"));
  ASSERT_EQ(white->Frames(), 2);
  for (int i = 0; i < 4; ++i) {
    // Pixel i lies in frame i / 2 at column i % 2, so pixel 3 is the right one of frame 1.
    EXPECT_EQ(white->Frame(i / 2)->ReadPixel(i % 2, 0), (colours[i] & 0xFF000000u) | 0xFFFFFF) << i;
    EXPECT_EQ(sprite->Frame(i / 2)->ReadPixel(i % 2, 0), colours[i]) << i;
  }
}

TEST_F(ResourceManagerTest, UnloadAllForgetsEverythingButWhatOthersHold) {
  MakePicture("Graphics/hero.png", 8, 8, [](int, int) { return RED; });
  ASSERT_TRUE(MakeWav(Dir / "Data/Sounds/jump.wav", "-r 22050 -c 1 -b 16", "synth 0.05 sine 500"));
  const Ref<TImage> hero = Cache->GetImage("Graphics/hero.png");
  const Ref<TSound> jump = Cache->GetSound("Sounds/jump", 0);
  Cache->UnloadAll();
  EXPECT_TRUE(Cache->ImageMap.empty() && Cache->SoundMap.empty() && Cache->SampleMap.empty());
  // The maps gave up their references, but the ones held here keep picture and sample alive.
  EXPECT_EQ(hero->Width, 8);
  EXPECT_TRUE(jump->Sample());
  const Ref<TImage> again = Cache->GetImage("Graphics/hero.png");
  // The old picture is still held, so its address cannot be reused and a different pointer proves
  // a new object.
  EXPECT_NE(again, hero);
  EXPECT_EQ(ImageLoads, 2);
  EXPECT_NE(Cache->GetSound("Sounds/jump", 0), jump);
  EXPECT_EQ(SampleLoads, 2);
}

}  // namespace
}  // namespace mx
