/*
 * Checks how points, drops and ammunition turn into counters and lives, together with the random
 * generator, key bits and command queue kept in the same state. A test builds a state, drives it
 * through calls such as Init, AddScore or AddDrop, and reads its public fields back. Starting
 * amounts and limits come from constants that a TConstsScope holds, so the scope is set up before
 * the calls that read them. Extra lives also reach the current player, for whom a TFakePlayer
 * counts the sounds. The last tests use the queue alone, down to how its linked events are
 * released.
 */
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/core_types.h"
#include "fake_player.h"
#include "media/media_types.h"
#include "platform/type_id.h"
#include "world/world_types.h"

namespace mx {
namespace {

using test::TConstsScope;
using test::TFakePlayer;

TEST(GameState, NewStateIsZeroWithAnEmptyQueueAndSeedOne) {
  TGameState s;
  EXPECT_EQ(s.Score, 0);
  EXPECT_EQ(s.Lives, 0);
  EXPECT_EQ(s.NextLife, 0);
  EXPECT_EQ(s.MapOn, 0);
  EXPECT_EQ(s.GameTicks, 0);
  EXPECT_EQ(s.ActiveObjects, 0);
  EXPECT_EQ(s._seed, 1);
  EXPECT_EQ(s.IngameSavingAllowed, 1);  // the difficulty part as a new record has it
  ASSERT_NE(s.ActionQueue, nullptr);
  EXPECT_EQ(s.ActionQueue->Length, 0);
  // A state read back from a save gets a queue of its own, never a shared one.
  TGameState other;
  EXPECT_NE(other.ActionQueue, s.ActionQueue);
}

// Save games and demos store the state by field name and kind: both are part of the files.
TEST(GameState, TypeListsTheDifficultyThenItsOwnFieldsInOrder) {
  // The lookup by name below needs the types registered first, including those that the listed
  // fields and the supertype refer to.
  RegisterPlatformTypes();
  RegisterCoreTypes();
  RegisterMediaTypes();
  RegisterWorldTypes();
  const TTypeId* type = TTypeId::ForName("TGameState");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->SuperType(), &TDifficulty::StaticType());
  std::vector<std::string> fields;
  // Joining name and kind into one string makes a renamed, retyped or moved field show up as a
  // single differing entry. The inherited difficulty fields come first, so an insertion there
  // shifts the ones after it.
  for (const TField* f : type->Fields()) fields.push_back(f->Name() + ":" + f->TypeName());
  const std::vector<std::string> expected = {
      "DifficultyNumber:Int", "Skill:Byte", "Name:String", "MenuEntry:String", "Info:String",
      "Locked:Byte", "LockedInfo:String", "Speedrun:Byte", "NoLives:Byte", "IngameSavingAllowed:Byte",
      "WorldmapSavingAllowed:Byte", "CheatsAllowed:Byte", "QuicksaveAllowed:Byte",
      "Score:Int", "Lives:Byte", "Ammo:Byte", "NextLife:Int", "Keys:Byte", "Drops:Byte", "MapOn:Int",
      "Tokens:Int", "OldTokens:Int", "LevelDone:Byte", "GodMode:Int", "TotalDeaths:Int", "Deaths:Int",
      "TotalSaves:Int", "Saves:Int", "GameTicks:Int", "LevelTicks:Int", "ActiveObjects:Int",
      "ActionQueue:TActionQueue", "_seed:Int"};
  EXPECT_EQ(fields, expected);

  std::vector<std::string> methods;
  for (const TMethod* m : type->Methods()) methods.push_back(m->Name() + ":" + m->Result().TypeName());
  const std::vector<std::string> expectedMethods = {
      "CopyFrom:Void", "Random:Short",  "Rand:Int",     "MyRandom:Int", "Free:Void",
      "HasKey:Int",    "SetKeyState:Void", "Init:Void", "AddScore:Void", "AddAmmo:Void",
      "AddDrop:Int",   "AddLife:Void",  "LoseAmmo:Void", "LoseLife:Void"};
  EXPECT_EQ(methods, expectedMethods);
}

TEST(GameState, RandomFollowsTheEnginesGeneratorFromSeedOne) {
  TGameState s;
  // One step is seed * 22695477 + 1, and the result is bits 16 to 30 of the new seed. From seed 1
  // that is 22695478, and 22695478 >> 16 is 346.
  EXPECT_EQ(s.Random(), 346);
  EXPECT_EQ(s.Random(), 130);
  // Unsigned 32-bit steps: the state wraps and turns negative without harm.
  s._seed = -1;
  // The unsigned product wraps to 4272271820, which is -22695476 as a signed seed. Its upper half
  // is 65189, and the mask 0x7FFF takes off the top bit, leaving 32421, so a result is not
  // negative even when the seed is.
  const uint32_t next = 0xFFFFFFFFu * 22695477u + 1u;
  EXPECT_EQ(s.Random(), (next >> 16) & 0x7FFF);
  EXPECT_EQ(s._seed, static_cast<int32_t>(next));
}

TEST(GameState, RandStaysInItsRange) {
  struct TCase {
    int32_t Low, High, Min, Max;
  };
  // A High of 1 under a larger Low selects the range 0 to Low, so (5, 1) yields 0 to 5, while (1,
  // 1) yields just 1. The other rows are plain inclusive ranges, one of them crossing zero.
  const TCase cases[] = {{5, 1, 0, 5}, {1, 1, 1, 1}, {2, 4, 2, 4}, {16, 17, 16, 17}, {-3, 3, -3, 3}};
  for (const TCase& c : cases) {
    TGameState s;
    // One counter for each allowed value, shifted by Min so that -3 lands at index 0. A new state
    // starts from seed 1, so the 2000 draws are the same in each run and the coverage check below
    // cannot fail by chance.
    std::vector<int> seen(c.Max - c.Min + 1);
    for (int i = 0; i < 2000; ++i) {
      const int32_t r = s.Rand(c.Low, c.High);
      ASSERT_GE(r, c.Min) << c.Low << "," << c.High;
      ASSERT_LE(r, c.Max) << c.Low << "," << c.High;
      ++seen[r - c.Min];
    }
    for (int n : seen) EXPECT_GT(n, 0) << c.Low << "," << c.High << " misses a value";
  }
}

// An empty range would divide by zero; it gives the low bound and still steps the generator,
// so the numbers after it stay the same as after any other call.
TEST(GameState, RandOverAnEmptyRangeGivesTheLowBound) {
  TGameState s, t;
  EXPECT_EQ(s.Rand(7, 6), 7);
  EXPECT_EQ(s.Rand(7, 2), 7);
  // Two plain steps stand against the two Rand calls above: equal seeds show that an empty range
  // consumed exactly one step each time.
  t.Random();
  t.Random();
  EXPECT_EQ(s._seed, t._seed);
}

TEST(GameState, MyRandomIsRandomModuloNAndZeroForNoRange) {
  TGameState s, t;
  // Both states start at seed 1, so this compares 346 % 100 = 46 on each side and leaves the two
  // seeds equal for the check at the end.
  EXPECT_EQ(s.MyRandom(100), t.Random() % 100);
  EXPECT_EQ(s.MyRandom(0), 0);
  EXPECT_EQ(s.MyRandom(-5), 0);
  EXPECT_EQ(s._seed, t._seed);  // no range, no step
}

TEST(GameState, InitStartsANewGameAndLeavesTheSessionsCounters) {
  TConstsScope consts;
  consts->DEF_LIVES = 4;
  consts->DEF_AMMO = 7;
  consts->DEF_NEXT_LIFE_SCORE = 15000;
  TGameState s;
  // The fields get values that differ from what a new game has, so a field that Init resets can be
  // told from one that it leaves alone.
  s.GodMode = 1;
  s.Score = 999;
  s.Drops = 50;
  s.Keys = 0xFF;
  s.Tokens = 3;
  s.OldTokens = 2;
  s.GameTicks = 100;
  s.LevelTicks = 10;
  s.Deaths = 5;
  s.TotalSaves = 6;
  s.MapOn = -1;
  s.LevelDone = 1;
  // Moves the seed away from 1; otherwise the later check for seed 1 would hold even if Init did
  // not touch it.
  s.Random();
  s.Init(2);
  EXPECT_EQ(s.Skill, 2);
  EXPECT_EQ(s.GodMode, 0);
  EXPECT_EQ(s.Score, 0);
  EXPECT_EQ(s.Drops, 0);
  EXPECT_EQ(s.Lives, 4);
  EXPECT_EQ(s.Ammo, 7);
  EXPECT_EQ(s.Keys, 0);
  EXPECT_EQ(s.Tokens, 0);
  EXPECT_EQ(s.OldTokens, 0);
  EXPECT_EQ(s.NextLife, 15000);
  EXPECT_EQ(s.GameTicks, 0);
  EXPECT_EQ(s.LevelTicks, 0);
  EXPECT_EQ(s._seed, 1);
  EXPECT_EQ(s.Deaths, 5);
  EXPECT_EQ(s.TotalSaves, 6);
  EXPECT_EQ(s.MapOn, -1);
  EXPECT_EQ(s.LevelDone, 1);

  // Init looks at NoLives: with it set, the game starts with 0 lives instead of the 4 from
  // DEF_LIVES.
  s.NoLives = 1;
  s.Init(1);
  EXPECT_EQ(s.Lives, 0);
}

TEST(GameState, OneLargeBonusGivesSeveralLives) {
  TConstsScope consts;
  TFakePlayer player;
  TGameState s;
  s.Init(0);
  ASSERT_EQ(s.NextLife, 20000);
  // The threshold doubles with each life: 50000 reaches 20000 and then 40000, which gives two
  // lives, and stops below 80000.
  s.AddScore(50000);
  EXPECT_EQ(s.Score, 50000);
  EXPECT_EQ(s.Lives, 3 + 2);
  EXPECT_EQ(s.NextLife, 80000);
  EXPECT_EQ(player.LifeSounds, 2);
  // 79999 is one point short. The next single point makes the score equal to the threshold, and
  // equality is enough for a life.
  s.AddScore(29999);
  EXPECT_EQ(s.Lives, 5);
  s.AddScore(1);
  EXPECT_EQ(s.Lives, 6);
  EXPECT_EQ(s.NextLife, 160000);
}

// The loop over the life threshold must end whatever a save or a script left in it.
TEST(GameState, ScoreAndLifeThresholdStopAtTheirEnds) {
  TConstsScope consts;
  constexpr int32_t top = std::numeric_limits<int32_t>::max();
  TGameState s;
  s.Lives = 1;
  // Doubling 0 gives 0 again, so a score of 500 would stay above the threshold forever. A
  // threshold of 0 therefore gives no lives.
  s.NextLife = 0;
  s.AddScore(500);
  EXPECT_EQ(s.Score, 500);
  EXPECT_EQ(s.Lives, 1);

  s.NextLife = 1 << 30;
  // The sum would pass the largest int32_t by 90, so the score stops at the top. Doubling 2^30
  // would overflow as well, which is why the threshold stops there too.
  s.Score = top - 10;
  s.AddScore(100);
  EXPECT_EQ(s.Score, top);
  EXPECT_EQ(s.NextLife, top);
  EXPECT_EQ(s.Lives, 3);  // at 2^30 and at the top, where doubling stops

  s.Score = std::numeric_limits<int32_t>::min() + 5;
  s.AddScore(-100);
  EXPECT_EQ(s.Score, std::numeric_limits<int32_t>::min());
}

TEST(GameState, AmmunitionAndLivesStayWithinTheirLimits) {
  TConstsScope consts;
  consts->MAX_AMMO = 99;
  consts->MAX_LIVES = 9;
  TGameState s;
  s.Ammo = 95;
  // 95 + 8 = 103 is cut to MAX_AMMO. Taking 100 from 99 then ends at 0, where a plain byte
  // subtraction would wrap to 255.
  s.AddAmmo(8);
  EXPECT_EQ(s.Ammo, 99);
  s.LoseAmmo(100);
  EXPECT_EQ(s.Ammo, 0);
  s.AddAmmo(3);
  s.LoseAmmo(1);
  EXPECT_EQ(s.Ammo, 2);

  s.Lives = 8;
  s.AddLife(5);
  EXPECT_EQ(s.Lives, 9);
  s.LoseLife(4);
  EXPECT_EQ(s.Lives, 5);
  s.LoseLife(9);
  EXPECT_EQ(s.Lives, 0);
  // Negative amounts, as a script may pass them, end at the limits instead of wrapping.
  s.AddLife(-3);
  EXPECT_EQ(s.Lives, 0);
  s.AddAmmo(-3);
  EXPECT_EQ(s.Ammo, 0);
  // 250 is above MAX_LIVES, as a stored state could have it. Losing -10 means 260, which stops at
  // the byte's top of 255 and not at MAX_LIVES: only AddLife is shown applying that limit.
  s.Lives = 250;
  s.LoseLife(-10);
  EXPECT_EQ(s.Lives, 255);
}

TEST(GameState, DropsMakeUpLives) {
  TConstsScope consts;
  TFakePlayer player;
  struct TCase {
    uint8_t PerLife, Drops;
    int32_t Add;
    uint8_t DropsAfter;
    int Lives;
  };
  // The sum is first cut to a byte, then each PerLife taken off it is one life. 10 + 230 = 240
  // goes to 140 and 40, two lives; 200 + 100 = 300 becomes 44 before the comparison, so no life
  // comes of it.
  const TCase cases[] = {
      {100, 99, 1, 0, 1},     // exactly one life
      {100, 0, 1, 1, 0},      // not yet
      {100, 10, 230, 40, 2},  // 240: two lives at once
      {100, 200, 100, 44, 0}, // 300 wraps to 44 in the byte
      {1, 0, 3, 0, 3},
  };
  for (const TCase& c : cases) {
    consts->DEF_NEXT_LIFE_DROPS = c.PerLife;
    TGameState s;
    s.Drops = c.Drops;
    // The fake player is shared by all the cases, so its count has to start over for each one.
    player.LifeSounds = 0;
    // The result tells only whether at least one life was made, not how many.
    EXPECT_EQ(s.AddDrop(c.Add), c.Lives > 0) << int(c.Drops) << "+" << c.Add;
    EXPECT_EQ(s.Drops, c.DropsAfter) << int(c.Drops) << "+" << c.Add;
    EXPECT_EQ(s.Lives, c.Lives) << int(c.Drops) << "+" << c.Add;
    EXPECT_EQ(player.LifeSounds, c.Lives);
  }
  // With no drops per life the loop could never end: drops then give no lives.
  consts->DEF_NEXT_LIFE_DROPS = 0;
  TGameState s;
  EXPECT_FALSE(s.AddDrop(5));
  EXPECT_EQ(s.Drops, 5);
}

TEST(GameState, AnExtraLifePlaysTheSoundAlsoWithoutLives) {
  TConstsScope consts;
  TGameState s;
  s.Lives = 2;
  {
    // The inner block bounds the fake player's lifetime: it is the current player inside, and
    // there is none after the closing brace.
    TFakePlayer player;
    s.AddLife(0);
    EXPECT_EQ(player.LifeSounds, 0);
    EXPECT_EQ(s.Lives, 2);
    // With NoLives set the count stays at 2, yet the sound is still played. Without it, AddLife(2)
    // plays one sound per life.
    s.NoLives = 1;
    s.AddLife(1);
    EXPECT_EQ(player.LifeSounds, 1);
    EXPECT_EQ(s.Lives, 2);
    s.NoLives = 0;
    s.AddLife(2);
    EXPECT_EQ(player.LifeSounds, 2);
    EXPECT_EQ(s.Lives, 4);
  }
  // The player is gone: the life still counts, there is only no sound.
  EXPECT_EQ(CurrentPlayer(), nullptr);
  s.AddLife(1);
  EXPECT_EQ(s.Lives, 5);
}

TEST(GameState, KeysAreBitsZeroToSeven) {
  TGameState s;
  s.SetKeyState(2, true);
  // Setting a key twice must leave the same bit, 1 << 2 = 0x04. Adding the bit instead of or-ing
  // it would give 0x08, and clearing twice is checked in the same way.
  s.SetKeyState(2, true);
  EXPECT_EQ(s.Keys, 0x04);
  EXPECT_TRUE(s.HasKey(2));
  EXPECT_FALSE(s.HasKey(3));
  s.SetKeyState(7, true);
  EXPECT_EQ(s.Keys, 0x84);
  s.SetKeyState(2, false);
  s.SetKeyState(2, false);
  EXPECT_EQ(s.Keys, 0x80);
  s.Keys = 0xFF;
  // A byte has no bits at these positions, and in C++ a shift by 100 or -1 is undefined for a
  // 32-bit value, so the range has to be tested before shifting. Keys is full here so that a stray
  // hit would show.
  for (int32_t bit : {8, 9, 31, 100, -1}) {
    EXPECT_FALSE(s.HasKey(bit)) << bit;
    s.SetKeyState(bit, false);
  }
  EXPECT_EQ(s.Keys, 0xFF);
}

TEST(GameState, FreeDropsThePendingCommands) {
  TGameState s;
  s.ActionQueue->Insert("ENTER 3");
  // Holding the old queue keeps its address in use, so the new one cannot be placed there and make
  // the two pointers compare equal.
  const Ref<TActionQueue> old = s.ActionQueue;
  s.Free();
  ASSERT_NE(s.ActionQueue, nullptr);
  EXPECT_NE(s.ActionQueue, old);
  EXPECT_EQ(s.ActionQueue->Length, 0);
  EXPECT_EQ(s.ActionQueue->Remove(), "");
}

TEST(GameState, StartUpMakesANewGlobalState) {
  InitGameState();
  ASSERT_NE(Gamestate, nullptr);
  Gamestate->Score = 5;
  const Ref<TGameState> first = Gamestate;
  InitGameState();
  EXPECT_NE(Gamestate, first);
  EXPECT_EQ(Gamestate->Score, 0);
}

TEST(ActionQueue, CommandsLeaveOldestFirst) {
  TActionQueue q;
  EXPECT_EQ(q.Remove(), "");
  EXPECT_EQ(q.Length, 0);
  for (const char* c : {"ENTER 3", "SHOWMESSAGE 12", "RUN boss.lua"}) q.Insert(c);
  EXPECT_EQ(q.Length, 3);
  // First is the oldest command and pointer leads to the next younger one. Insert leaves EventType
  // at 0.
  EXPECT_EQ(q.First->EventType, 0);
  EXPECT_EQ(q.First->pointer->Action, "SHOWMESSAGE 12");
  EXPECT_EQ(q.Remove(), "ENTER 3");
  // Inserting into a partly emptied queue still has to go behind the two commands that remain.
  q.Insert("ENTER 4");
  EXPECT_EQ(q.Remove(), "SHOWMESSAGE 12");
  EXPECT_EQ(q.Remove(), "RUN boss.lua");
  EXPECT_EQ(q.Remove(), "ENTER 4");
  EXPECT_EQ(q.Remove(), "");
  EXPECT_EQ(q.Length, 0);
  EXPECT_EQ(q.First, nullptr);
}

TEST(ActionQueue, ALongQueueIsFreedWithoutDeepRecursion) {
  Ref<TActionQueue> q = New<TActionQueue>();
  q->First = New<TActionEvent>();
  // A raw pointer is enough to walk along, since each event is owned by the one before it and the
  // first by the queue. Length is not kept up to date by this hand-made chain.
  TActionEvent* last = q->First.Get();
  for (int i = 0; i < 1000000; ++i) {
    last->pointer = New<TActionEvent>();
    last = last->pointer.Get();
  }
  last->Action = "last";
  Ref<TActionEvent> held = last;
  // Drops the only owner of the first event. If each event released the next from its own
  // destructor, a million nested calls could exhaust the stack.
  q = nullptr;
  EXPECT_EQ(held->Action, "last");
  // Only held still owns the last event, so the teardown did reach the end of the chain and
  // released its own reference there.
  EXPECT_EQ(held->RefCount(), 1);
}

}  // namespace
}  // namespace mx
