/*
 * Checks how CreateActor turns a name into a level object: it follows Type entries in actors.ini
 * down to a registered class, applies the sections from that class outward, then runs the matching
 * functions of Scripts/actors.lua. Each test writes its own files to a data folder, creates actors
 * by name and compares their fields and the captured log. The factory keeps what it has read, so
 * the fixture resets it around every test.
 */
#include "world/actor_factory.h"

#include <gtest/gtest.h>

#include "core/core_types.h"
#include "media/media_types.h"
#include "platform/type_id.h"
#include "world/actor.h"
#include "world/script_bridge.h"
#include "world/world_types.h"
#include "world_test_support.h"

namespace mx {

// A level object with a field of every kind that actors.ini sets, and one that repeats the name
// of a base field.
class TFactoryWalker : public TActor {
  MX_TYPE(TFactoryWalker, TActor)

public:
  // Hides the field of the same name in TActor, which is then reached only through a cast to the
  // base.
  float Speed = 2.5f;
  uint8_t Flag = 7;
  uint16_t Range = 100;
  int64_t Points = 10;
  double Weight = 0.5;
  std::string Trail;
  Ref<TLevelObject> Target;

  void LoadSounds() override {}
  void PlaySnd(Ref<TSound>) override {}
  void TakeDamage(int32_t) override {}
};

// The local static registers the class on the first call; later calls return the same description,
// so SetUp may call this for every test.
const TTypeId& TFactoryWalker::StaticType() {
  static const TTypeId& type = DefineType<TFactoryWalker>()
                                   .MX_FIELD(Speed)
                                   .MX_FIELD(Flag)
                                   .MX_FIELD(Range)
                                   .MX_FIELD(Points)
                                   .MX_FIELD(Weight)
                                   .MX_FIELD(Trail)
                                   .MX_FIELD(Target);
  return type;
}

namespace test {
namespace {

class ActorFactoryTest : public ::testing::Test {
protected:
  // Classes must be registered before a name can be resolved to them. The reset makes the next
  // creation read this test's actors.ini instead of values kept from an earlier one.
  void SetUp() override {
    RegisterPlatformTypes();
    RegisterCoreTypes();
    RegisterMediaTypes();
    RegisterWorldTypes();
    TFactoryWalker::StaticType();
    ResetActorFactory();
  }
  // Closing the Lua state keeps functions defined by one test's script from being found in the
  // next.
  void TearDown() override {
    ResetActorFactory();
    CloseLuaState();
  }
  // Gives null both for an empty reference and for an object of another class. The pointer is
  // borrowed, so obj must outlive its use.
  static TFactoryWalker* Walker(const Ref<TLevelObject>& obj) { return dynamic_cast<TFactoryWalker*>(obj.Get()); }

  TDataFolder data;
  TLogCapture log;
  TCapture out;
};

TEST_F(ActorFactoryTest, ClassNamesCreateTheirObjectWithConstructorDefaults) {
  for (const char* name : {"TFactoryWalker", "tfactorywalker"}) {
    SCOPED_TRACE(name);
    const Ref<TLevelObject> obj = CreateActor(name);
    ASSERT_NE(Walker(obj), nullptr);
    EXPECT_EQ(Walker(obj)->Speed, 2.5f);
    EXPECT_EQ(Walker(obj)->Range, 100);
  }
  EXPECT_EQ(log.Lines(), "");
}

// The chain is BigGreenSlug, greenslug, tfactorywalker. Range becomes 5, then 6, then 7, while
// BlockY = 12 comes through from the class section and Points keeps its constructor value. Case
// and the blanks around a Type value do not matter.
TEST_F(ActorFactoryTest, SectionsApplyFromTheClassOutward) {
  data.Write("actors.ini",
             "[TFactoryWalker]\nPicFile = walker\nBlockY = 12\nRange = 5\n"
             "[GreenSlug]\nType =  tfactorywalker  \nPicFile = green\nRange = 6\n"
             "[BigGreenSlug]\ntype = greenslug\nrange = 7\n");
  const Ref<TLevelObject> green = CreateActor("GreenSlug");
  ASSERT_NE(Walker(green), nullptr);
  EXPECT_EQ(Walker(green)->PicFile, "green");
  EXPECT_EQ(Walker(green)->BlockY, 12);
  EXPECT_EQ(Walker(green)->Range, 6);
  EXPECT_EQ(Walker(green)->Points, 10);

  const Ref<TLevelObject> big = CreateActor("BigGreenSlug");
  ASSERT_NE(Walker(big), nullptr);
  EXPECT_EQ(Walker(big)->PicFile, "green");
  EXPECT_EQ(Walker(big)->Range, 7);
  EXPECT_EQ(log.Lines(), "");
}

TEST_F(ActorFactoryTest, FieldsOfEveryBasicKindAreSetFromText) {
  data.Write("actors.ini",
             "[Kinds]\nType = TFactoryWalker\nFlag = 300\nRange = 70000\nX = -12\nPoints = 5000000000\n"
             "Weight = 0.25\nGravity = 1.5\nTrail = a b\nTarget = 5\nTimer = many\n");
  const Ref<TLevelObject> obj = CreateActor("Kinds");
  TFactoryWalker* w = Walker(obj);
  ASSERT_NE(w, nullptr);
  // Values too large for the field keep their low bits: 300 becomes 44, and 70000 becomes 4464.
  EXPECT_EQ(w->Flag, 300 & 0xFF);
  EXPECT_EQ(w->Range, 70000 & 0xFFFF);
  EXPECT_EQ(w->X, -12);
  // Does not fit in 32 bits, so the text has to be read at 64-bit width.
  EXPECT_EQ(w->Points, 5000000000);
  EXPECT_EQ(w->Weight, 0.25);
  EXPECT_EQ(w->Gravity, 1.5f);
  EXPECT_EQ(w->Trail, "a b");
  EXPECT_EQ(w->Target, nullptr);  // objects cannot be given in the file
  EXPECT_EQ(w->Timer, 0);         // not a number
}

TEST_F(ActorFactoryTest, OneKeySetsAFieldAndTheBaseFieldOfTheSameName) {
  data.Write("actors.ini", "[Fast]\nType = TFactoryWalker\nSpeed = 4\n[Plain]\nType = TFactoryWalker\n");
  const Ref<TLevelObject> fast = CreateActor("Fast");
  ASSERT_NE(Walker(fast), nullptr);
  EXPECT_EQ(Walker(fast)->Speed, 4.0f);
  // The cast picks the hidden base field, which the same key must have set too.
  EXPECT_EQ(static_cast<TActor*>(Walker(fast))->Speed, 4.0f);
  const Ref<TLevelObject> plain = CreateActor("Plain");
  ASSERT_NE(Walker(plain), nullptr);
  EXPECT_EQ(Walker(plain)->Speed, 2.5f);
  // Without the key each of the two fields keeps its own default, 2.5 and 0.
  EXPECT_EQ(static_cast<TActor*>(Walker(plain))->Speed, 0.0f);
}

TEST_F(ActorFactoryTest, UnknownTypesAndOtherClassesCreateNothing) {
  data.Write("actors.ini", "[NoBase]\nPicFile = x\n[Orphan]\nType = Nowhere\n");
  // NoBase has a section but no Type, Missing has neither section nor class, and the last two name
  // classes that the factory does not create.
  for (const char* name : {"NoBase", "Missing", "TCamera", "TActor"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CreateActor(name), nullptr);
  }
  // The failure is reported once for the missing base and once for the requested name. A name
  // taken from a Type value appears in upper case, the caller's name as it was written.
  EXPECT_EQ(CreateActor("Orphan"), nullptr);
  EXPECT_EQ(log.Lines(),
            "WARNING: cannot create new instance for actor type \"NoBase\"\n"
            "WARNING: cannot create new instance for actor type \"Missing\"\n"
            "WARNING: cannot create new instance for actor type \"TCamera\"\n"
            "WARNING: cannot create new instance for actor type \"TActor\"\n"
            "WARNING: cannot create new instance for actor type \"NOWHERE\"\n"
            "WARNING: cannot create new instance for actor type \"Orphan\"\n");
}

// After the cycle is reported, the failure passes back out through the chain, giving one warning
// per level: the inner A, then B, then the A that was asked for.
TEST_F(ActorFactoryTest, TypeChainsThatLoopAreReportedAndCreateNothing) {
  data.Write("actors.ini", "[A]\nType = B\n[B]\nType = a\n[Self]\nType = self\n");
  EXPECT_EQ(CreateActor("A"), nullptr);
  EXPECT_EQ(log.Lines(),
            "ERROR: cyclic actor type definition: A -> B -> A\n"
            "WARNING: cannot create new instance for actor type \"A\"\n"
            "WARNING: cannot create new instance for actor type \"B\"\n"
            "WARNING: cannot create new instance for actor type \"A\"\n");
  EXPECT_EQ(CreateActor("Self"), nullptr);
  // Searched for rather than compared whole, because the log still holds the lines of the first
  // creation.
  EXPECT_NE(log.Lines().find("ERROR: cyclic actor type definition: Self -> SELF\n"), std::string::npos);
}

// The result "base;green;" shows the order: the class's function runs before the section's, and
// PicFile from the file is already set when the latter reads it. The function spelled GreenSlug is
// not called.
TEST_F(ActorFactoryTest, ScriptFunctionsRunBaseFirstUnderLowerCaseNames) {
  data.Write("actors.ini", "[GreenSlug]\nType = TFactoryWalker\nPicFile = green\n");
  data.Write("Scripts/actors.lua",
             "function tfactorywalker(o) o.Trail = o.Trail .. 'base;' end\n"
             "function greenslug(o) o.Trail = o.Trail .. o.PicFile .. ';' end\n"
             "function GreenSlug(o) o.Trail = 'wrong case' end\n");
  const Ref<TLevelObject> obj = CreateActor("GreenSlug");
  ASSERT_NE(Walker(obj), nullptr);
  EXPECT_EQ(Walker(obj)->Trail, "base;green;");
  EXPECT_EQ(out.Out, "");
}

TEST_F(ActorFactoryTest, ABrokenScriptLeavesTheValuesOfTheFile) {
  data.Write("actors.ini", "[GreenSlug]\nType = TFactoryWalker\nPicFile = green\n");
  // The parameter list is never closed, so the script does not compile. Creation still succeeds;
  // Lua's message goes to standard output and the factory's own to the log.
  data.Write("Scripts/actors.lua", "function greenslug(o\n");
  const Ref<TLevelObject> obj = CreateActor("GreenSlug");
  ASSERT_NE(Walker(obj), nullptr);
  EXPECT_EQ(Walker(obj)->PicFile, "green");
  EXPECT_NE(out.Out.find("Error loading script :"), std::string::npos);
  EXPECT_NE(log.Lines().find("ERROR :: cannot run lua script \"actors\""), std::string::npos);
}

TEST_F(ActorFactoryTest, TheFileIsReadOnceAtTheFirstCreation) {
  data.Write("actors.ini", "[GreenSlug]\nType = TFactoryWalker\nPicFile = green\n");
  // Creating a plain class that has no section is enough to load the file, so the rewrite below
  // goes unseen.
  ASSERT_NE(CreateActor("TFactoryWalker"), nullptr);
  data.Write("actors.ini", "[GreenSlug]\nType = TFactoryWalker\nPicFile = red\n");
  const Ref<TLevelObject> obj = CreateActor("GreenSlug");
  ASSERT_NE(Walker(obj), nullptr);
  EXPECT_EQ(Walker(obj)->PicFile, "green");
}

TEST_F(ActorFactoryTest, DumpModeWritesEveryKeyLookedUpToTheUserFolder) {
  TTempDir user;
  // The user path and the dump switch are set before the first creation, which is when the file is
  // loaded.
  PathManager.SetUserPath(user.Path());
  GlobalConsts->DUMP_INI = 1;
  data.Write("actors.ini", "[GreenSlug]\nType = TFactoryWalker\nRange = 6\n");
  ASSERT_NE(CreateActor("GreenSlug"), nullptr);
  const std::string dump = ReadFileBytes(PathManager.GetUserPath("actors.ini"));
  EXPECT_NE(dump.find("[GREENSLUG]"), std::string::npos);
  EXPECT_NE(dump.find("RANGE"), std::string::npos);
  EXPECT_NE(dump.find("POINTS"), std::string::npos);  // a default handed out is written back
  // Reference fields are not looked up in the file, so they leave no key in the dump.
  EXPECT_EQ(dump.find("TARGET"), std::string::npos);
}

}  // namespace
}  // namespace test
}  // namespace mx
