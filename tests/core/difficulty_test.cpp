/*
 * Pins the defaults of the difficulty record, its copying and its registered field list. Copying
 * is tried both directly, into an object of a derived class, and by name through the type
 * registry.
 */
#include "core/difficulty.h"

#include <gtest/gtest.h>

#include "core/core_types.h"
#include "platform/type_id.h"

namespace mx {
namespace {

// Permissions start at 1 and restrictions at 0, so a record that nobody fills in forbids nothing.
TEST(Difficulty, NewRecordAllowsEverythingAndHasNoSpecialRules) {
  TDifficulty d;
  EXPECT_EQ(d.DifficultyNumber, 0);
  EXPECT_EQ(d.Skill, 0);
  EXPECT_EQ(d.Name, "");
  EXPECT_EQ(d.MenuEntry, "");
  EXPECT_EQ(d.Info, "");
  EXPECT_EQ(d.LockedInfo, "");
  EXPECT_EQ(d.Locked, 0);
  EXPECT_EQ(d.Speedrun, 0);
  EXPECT_EQ(d.NoLives, 0);
  EXPECT_EQ(d.IngameSavingAllowed, 1);
  EXPECT_EQ(d.WorldmapSavingAllowed, 1);
  EXPECT_EQ(d.CheatsAllowed, 1);
  EXPECT_EQ(d.QuicksaveAllowed, 1);
}

// Stands in for the game state, which extends the record with counters of its own.
class TStateLike : public TDifficulty {
public:
  int32_t Score = 0;
  std::string Level;
};

TEST(Difficulty, CopyFromTakesAllThirteenFieldsAndKeepsTheStatesOwn) {
  // Each value set here differs from that of a new record, so a field left out of the copy keeps
  // its default and fails below.
  TDifficulty hard;
  hard.DifficultyNumber = 2;
  hard.Skill = 4;
  hard.Name = "Hard";
  hard.MenuEntry = "BEGIN HARD GAME";
  hard.Info = "For the bold";
  hard.Locked = 1;
  hard.LockedInfo = "* LOCKED *";
  hard.Speedrun = 1;
  hard.NoLives = 1;
  hard.IngameSavingAllowed = 0;
  hard.WorldmapSavingAllowed = 0;
  hard.CheatsAllowed = 0;
  hard.QuicksaveAllowed = 0;

  Ref<TStateLike> state = New<TStateLike>();
  state->Score = 12345;
  state->Level = "Level3";
  // The second reference raises the count to 2, the number the last check expects to find
  // unchanged.
  Ref<TStateLike> keep = state;
  state->CopyFrom(&hard);

  EXPECT_EQ(state->DifficultyNumber, 2);
  EXPECT_EQ(state->Skill, 4);
  EXPECT_EQ(state->Name, "Hard");
  EXPECT_EQ(state->MenuEntry, "BEGIN HARD GAME");
  EXPECT_EQ(state->Info, "For the bold");
  EXPECT_EQ(state->Locked, 1);
  EXPECT_EQ(state->LockedInfo, "* LOCKED *");
  EXPECT_EQ(state->Speedrun, 1);
  EXPECT_EQ(state->NoLives, 1);
  EXPECT_EQ(state->IngameSavingAllowed, 0);
  EXPECT_EQ(state->WorldmapSavingAllowed, 0);
  EXPECT_EQ(state->CheatsAllowed, 0);
  EXPECT_EQ(state->QuicksaveAllowed, 0);
  EXPECT_EQ(state->Score, 12345);
  EXPECT_EQ(state->Level, "Level3");
  // The copy must not touch the reference count of the object it lands in.
  EXPECT_EQ(state->RefCount(), 2);
}

// Save games store the record's fields by name and kind, so both are part of the file format.
TEST(Difficulty, TypeListsTheThirteenFieldsInOrderAndCopiesThroughTheRegistry) {
  // ForName finds only types that have been registered, so this has to come before the lookup.
  RegisterPlatformTypes();
  RegisterCoreTypes();
  const TTypeId* type = TTypeId::ForName("TDifficulty");
  ASSERT_NE(type, nullptr);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"DifficultyNumber", "Int"},   {"Skill", "Byte"},         {"Name", "String"},
      {"MenuEntry", "String"},       {"Info", "String"},        {"Locked", "Byte"},
      {"LockedInfo", "String"},      {"Speedrun", "Byte"},      {"NoLives", "Byte"},
      {"IngameSavingAllowed", "Byte"}, {"WorldmapSavingAllowed", "Byte"}, {"CheatsAllowed", "Byte"},
      {"QuicksaveAllowed", "Byte"}};
  std::vector<std::pair<std::string, std::string>> fields;
  // Fields lists inherited fields first, so equality also shows that the bases add none.
  for (const TField* f : type->Fields()) fields.emplace_back(f->Name(), f->TypeName());
  EXPECT_EQ(fields, expected);

  Ref<TDifficulty> easy = New<TDifficulty>();
  easy->Name = "Easy";
  easy->Skill = 1;
  TDifficulty state;
  const TValue args[] = {TValue::OfObject(easy)};
  // Invoke checks that the target extends the class that registered the method, then passes the
  // object as argument 0.
  type->FindMethod("CopyFrom")->Invoke(state, args);
  EXPECT_EQ(state.Name, "Easy");
  EXPECT_EQ(state.Skill, 1);
  // Copying from null leaves the record as it was.
  state.CopyFrom(nullptr);
  EXPECT_EQ(state.Name, "Easy");
}

}  // namespace
}  // namespace mx
