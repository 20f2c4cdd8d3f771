/*
 * Tests the type registry from lookup to use: types are found by name or object, then their TField
 * and TMethod entries read, write, copy and call on live objects. The fixture holds the TTypeId of
 * TTestThing and TTestEnemy, the pair with a shadowed field and an overridden method. Values
 * travel as TValue and are converted to the kind of the field or parameter. Fields refuse a wrong
 * object with false, while Invoke throws.
 */
#include "platform/type_id.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_types.h"

namespace mx::test {
namespace {

class TypeIdTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterPlatformTypes();
    RegisterTestTypes();
  }
  // These initialisers run when the fixture is constructed, before SetUp, so StaticType has to
  // work without a registration call before it.
  const TTypeId& Thing = TTestThing::StaticType();
  const TTypeId& Enemy = TTestEnemy::StaticType();
};

std::vector<std::string> Names(const auto& list) {
  std::vector<std::string> names;
  for (const auto* m : list) names.push_back(m->Name());
  return names;
}

TEST_F(TypeIdTest, FindsTypesByNameWithoutCaseAndByObject) {
  EXPECT_EQ(TTypeId::ForName("TTestEnemy"), &Enemy);
  EXPECT_EQ(TTypeId::ForName("ttestenemy"), &Enemy);
  EXPECT_EQ(TTypeId::ForName("TTESTTHING"), &Thing);
  EXPECT_EQ(TTypeId::ForName("TObject"), &TObject::StaticType());
  EXPECT_EQ(TTypeId::ForName("TTestNothing"), nullptr);
  EXPECT_EQ(TTypeId::ForName(""), nullptr);

  // The handle is typed as the base on purpose: the lookup must report the class of the object,
  // not that of the pointer.
  Ref<TTestThing> enemy = New<TTestEnemy>();
  EXPECT_EQ(TTypeId::ForObject(enemy.Get()), &Enemy);
  EXPECT_EQ(TTypeId::ForObject(nullptr), nullptr);
  EXPECT_EQ(enemy->Type().Name(), "TTestEnemy");
}

TEST_F(TypeIdTest, KnowsItsHierarchyInDeclarationOrder) {
  EXPECT_EQ(Thing.MetaData(), "editor=\"hidden\"");
  EXPECT_EQ(Enemy.MetaData(), "");
  EXPECT_EQ(Enemy.SuperType(), &Thing);
  EXPECT_EQ(Thing.SuperType(), &TObject::StaticType());
  EXPECT_EQ(TObject::StaticType().SuperType(), nullptr);
  // Only direct subclasses of TTestThing appear, and TTestCircle is absent because it descends
  // from TTestShape.
  EXPECT_EQ(Names(Thing.DerivedTypes()), (std::vector<std::string>{"TTestEnemy", "TTestItem", "TTestScripted"}));

  const TTypeId& circle = TTestCircle::StaticType();
  EXPECT_TRUE(Enemy.Extends(Enemy));
  EXPECT_TRUE(Enemy.Extends(Thing));
  EXPECT_TRUE(Enemy.Extends(TObject::StaticType()));
  EXPECT_FALSE(Thing.Extends(Enemy));
  EXPECT_FALSE(circle.Extends(Thing));
}

TEST_F(TypeIdTest, CreatesObjectsByNameExceptAbstractOnes) {
  Ref<TObject> obj = TTypeId::ForName("ttestenemy")->NewObject();
  ASSERT_TRUE(obj);
  EXPECT_EQ(&obj->Type(), &Enemy);
  // Health has its initial value of 5, which shows that NewObject ran the real constructor.
  EXPECT_EQ(static_cast<TTestEnemy&>(*obj).Health, 5);

  EXPECT_TRUE(TTestShape::StaticType().IsAbstract());
  // An abstract type gives a null handle instead of throwing, so callers who create by name must
  // check the result.
  EXPECT_EQ(TTestShape::StaticType().NewObject(), nullptr);
  EXPECT_TRUE(TTestCircle::StaticType().NewObject());
  EXPECT_TRUE(TObject::StaticType().NewObject());
}

TEST_F(TypeIdTest, ListsFieldsBaseFirstWithTheirTypeNames) {
  std::vector<std::string> list;
  // The eleven fields of TTestThing come first, then the enemy's own two. X therefore appears
  // twice, and a loop over Fields meets both.
  for (const TField* f : Enemy.Fields()) list.push_back(f->Name() + ":" + f->TypeName());
  EXPECT_EQ(list, (std::vector<std::string>{"Flag:Byte", "Count:Short", "X:Int", "Big:Long", "PosX:Float",
                                            "Buffer:Double", "PicFile:String", "Target:TTestThing",
                                            "Owner:TTestThing", "Frames:Int[]", "Cells:Int[]", "X:Int",
                                            "Health:Byte"}));
  EXPECT_EQ(Thing.FindField("Target")->Kind(), FieldKind::Object);
  EXPECT_EQ(Thing.FindField("Target")->ObjectType(), &Thing);
  // An array is of kind Other: it has a type name for display but no object type, and SetText
  // refuses it.
  EXPECT_EQ(Thing.FindField("Frames")->Kind(), FieldKind::Other);
  EXPECT_EQ(Thing.FindField("Frames")->ObjectType(), nullptr);
  EXPECT_EQ(Thing.FindField("nothing"), nullptr);
}

TEST_F(TypeIdTest, AShadowedFieldIsFoundNewestFirstAndBothCanBeSet) {
  TTestEnemy enemy;
  // The search ignores case by default and begins with the most derived class, so it returns the
  // enemy's own X.
  const TField* own = Enemy.FindField("x");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(&own->Owner(), &Enemy);
  EXPECT_EQ(own->GetLong(enemy), 31);
  // The base's entry reaches the base's X inside the same object, which the enemy's constructor
  // set to 30.
  EXPECT_EQ(Thing.FindField("X")->GetLong(enemy), 30);
  // With true as second argument the case must match, so "x" does not find "X".
  EXPECT_EQ(Enemy.FindField("x", true), nullptr);

  // FindField on the enemy type would reach only the newer X; walking the whole list sets both.
  for (const TField* f : Enemy.Fields())
    if (f->Name() == "X") f->SetText(enemy, "7");
  EXPECT_EQ(enemy.X, 7);
  EXPECT_EQ(enemy.TTestThing::X, 7);
}

TEST_F(TypeIdTest, TextIsConvertedToTheFieldsKindAndWidth) {
  // Integers keep the low bits that fit the field: 300 - 256 is 44 in a byte, 70000 - 65536 is
  // 4464 in a short, and -1 becomes 255 or 65535. Text that is no number stores zero, while a
  // String field keeps its blanks.
  struct Case {
    const char* Field;
    const char* Text;
    const char* Stored;
  } cases[] = {
      {"Flag", "300", "44"},         {"Flag", "-1", "255"},
      {"Count", "70000", "4464"},    {"Count", "-1", "65535"},
      {"X", "$ff", "255"},           {"X", "%101", "5"},
      {"X", "abc", "0"},             {"X", " -12 ", "-12"},
      {"X", "4294967297", "1"},      {"Big", "-9000000000", "-9000000000"},
      {"PosX", "1.5", "1.50000000"}, {"PosX", "junk", "0.00000000"},
      {"Buffer", "0.1", "0.10000000000000001"}, {"PicFile", " a b ", " a b "},
  };
  for (const Case& c : cases) {
    // A new object for each case, so that no value is left over from the case before.
    TTestThing thing;
    const TField* f = Thing.FindField(c.Field);
    ASSERT_TRUE(f->SetText(thing, c.Text)) << c.Field;
    EXPECT_EQ(f->GetText(thing), c.Stored) << c.Field << " = " << c.Text;
  }
}

TEST_F(TypeIdTest, TypedAccessConvertsBetweenKinds) {
  TTestThing thing;
  const TField* x = Thing.FindField("X");
  const TField* posX = Thing.FindField("PosX");
  const TField* pic = Thing.FindField("PicFile");

  // Doubles are cut towards zero, so -2.7 gives -2 and not -3. NaN has no integer value and is
  // stored as 0.
  EXPECT_TRUE(x->SetDouble(thing, -2.7));
  EXPECT_EQ(thing.X, -2);
  EXPECT_TRUE(x->SetDouble(thing, std::nan("")));
  EXPECT_EQ(thing.X, 0);
  EXPECT_TRUE(posX->SetLong(thing, 3));
  EXPECT_EQ(thing.PosX, 3.0f);
  thing.PosX = 2.9f;
  EXPECT_EQ(posX->GetLong(thing), 2);
  EXPECT_TRUE(pic->SetLong(thing, 42));
  EXPECT_EQ(thing.PicFile, "42");
  thing.PicFile = "$10";
  // Text is read by the same number rule as elsewhere, so "$10" is hexadecimal 16.
  EXPECT_EQ(pic->GetLong(thing), 16);

  TValue v = Thing.FindField("Flag")->Get(thing);
  EXPECT_EQ(v.Kind, FieldKind::Byte);
  EXPECT_EQ(v.Int, 1);
  EXPECT_TRUE(Thing.FindField("Big")->Set(thing, TValue::OfDouble(1.5f, FieldKind::Float)));
  EXPECT_EQ(thing.Big, 1);
  // The Float kind selects nine significant digits. As a Double the same value would show more of
  // its binary tail.
  EXPECT_TRUE(pic->Set(thing, TValue::OfDouble(0.1f, FieldKind::Float)));
  EXPECT_EQ(thing.PicFile, "0.100000001");

  // A field refuses what its kind cannot hold: an object for an Int, or text for an array or an
  // object reference.
  EXPECT_FALSE(x->SetObject(thing, New<TTestThing>()));
  EXPECT_FALSE(Thing.FindField("Frames")->SetText(thing, "1"));
  EXPECT_FALSE(Thing.FindField("Target")->SetText(thing, "1"));
}

TEST_F(TypeIdTest, FieldsRefuseObjectsOfTheWrongClass) {
  TTestThing thing;
  TTestCircle circle;
  const TField* target = Thing.FindField("Target");

  // A subclass object fits a field declared with the base class; the unrelated TTestCircle below
  // does not.
  Ref<TObject> enemy = New<TTestEnemy>();
  EXPECT_TRUE(target->SetObject(thing, enemy));
  EXPECT_EQ(thing.Target.Get(), enemy.Get());
  EXPECT_FALSE(target->SetObject(thing, New<TTestCircle>()));
  // The refused call left the earlier reference in place.
  EXPECT_EQ(thing.Target.Get(), enemy.Get());
  EXPECT_TRUE(target->SetObject(thing, nullptr));
  EXPECT_FALSE(thing.Target);

  // A field used on an object that is not of its type does nothing.
  EXPECT_FALSE(Thing.FindField("X")->SetLong(circle, 1));
  // Reading through the wrong type gives a value of kind Other, which tells it apart from a real
  // zero.
  EXPECT_EQ(Thing.FindField("X")->Get(circle).Kind, FieldKind::Other);
}

TEST_F(TypeIdTest, AWeakFieldReadsNullOnceItsObjectIsGone) {
  TTestThing thing;
  const TField* owner = Thing.FindField("Owner");
  {
    Ref<TObject> boss = New<TTestThing>();
    EXPECT_TRUE(owner->SetObject(thing, boss));
    EXPECT_EQ(owner->GetObject(thing).Get(), boss.Get());
    EXPECT_EQ(boss->RefCount(), 1);  // the weak field does not own it
  }
  // The inner block held the only strong reference, so leaving it destroyed the object and emptied
  // the weak field.
  EXPECT_FALSE(thing.Owner);
  EXPECT_EQ(owner->GetObject(thing), nullptr);

  WeakRef<TTestThing> copy;
  {
    Ref<TTestThing> other = New<TTestThing>();
    copy = WeakRef<TTestThing>(other);
    // Copies of a weak reference follow the same object, and Lock turns one into a strong handle.
    WeakRef<TTestThing> second = copy;
    EXPECT_EQ(second.Lock().Get(), other.Get());
  }
  EXPECT_EQ(copy.Get(), nullptr);
}

TEST_F(TypeIdTest, CopyingFieldsSharesObjectsAndArrays) {
  TTestEnemy from;
  from.X = 9;
  from.TTestThing::X = 8;
  from.PicFile = "derode";
  from.Target = New<TTestThing>();
  from.Frames = {1, 2};
  from.Cells->push_back(5);
  Ref<TObject> copy = from.Type().NewObject();
  // Copying entry by entry covers both X fields, which have different values here to catch a
  // mix-up.
  for (const TField* f : from.Type().Fields()) f->Copy(from, *copy);

  auto& to = static_cast<TTestEnemy&>(*copy);
  EXPECT_EQ(to.X, 9);
  EXPECT_EQ(to.TTestThing::X, 8);
  EXPECT_EQ(to.PicFile, "derode");
  EXPECT_EQ(to.Target.Get(), from.Target.Get());
  EXPECT_EQ(to.Frames, from.Frames);
  // Cells is a shared pointer, so both objects now use one vector and a later change through
  // either shows in both. Frames above is compared by content.
  EXPECT_EQ(to.Cells.get(), from.Cells.get());
}

TEST_F(TypeIdTest, ListsMethodsInSlotOrderWithTypeNames) {
  std::vector<std::string> list;
  // An override takes the slot of the base method, so Speak is listed once and first, and the new
  // method Die comes last. A bool result is listed as Int, and references and plain pointers to a
  // class both show the class name.
  for (const TMethod* m : Enemy.Methods()) {
    std::string line = m->Name() + ":" + m->Result().TypeName() + " (";
    for (size_t i = 0; i < m->Params().size(); ++i) line += (i ? ", " : "") + m->Params()[i].TypeName();
    list.push_back(line + ")");
  }
  EXPECT_EQ(list, (std::vector<std::string>{"Speak:Int (Int)", "Greet:String (String, Float)",
                                            "Hit:Void (TTestThing)", "IsNear:Int (TTestThing)",
                                            "GetTarget:TTestThing ()", "Wide:Byte (Byte, Short, Long, Double)",
                                            "Die:Void ()"}));
  // The slot is shared but the entries are not: each type returns the method that it registered
  // itself.
  EXPECT_EQ(&Enemy.FindMethod("speak")->Owner(), &Enemy);
  EXPECT_EQ(&Thing.FindMethod("Speak")->Owner(), &Thing);
  EXPECT_EQ(Enemy.FindMethod("SPEAK", true), nullptr);
}

TEST_F(TypeIdTest, InvokesWithConvertedArgumentsAndVirtualDispatch) {
  Ref<TTestEnemy> enemy = New<TTestEnemy>();
  // The entry comes from the base, yet the call must reach the enemy's override, which multiplies
  // by ten: 3 gives 30.
  const TMethod* speak = Thing.FindMethod("Speak");
  TValue r = speak->Invoke(*enemy, std::vector<TValue>{TValue::OfLong(3)});
  EXPECT_EQ(r.Kind, FieldKind::Int);
  EXPECT_EQ(r.Int, 30);
  // Arguments are converted before the call: "$10" is 16 and gives 160, -2.7 is cut to -2 and
  // gives -20, and a missing argument counts as 0.
  EXPECT_EQ(speak->Invoke(*enemy, std::vector<TValue>{TValue::OfText("$10")}).Int, 160);
  EXPECT_EQ(speak->Invoke(*enemy, std::vector<TValue>{TValue::OfDouble(-2.7)}).Int, -20);
  EXPECT_EQ(speak->Invoke(*enemy).Int, 0);

  // The text "2.5" becomes a float, and the third argument is ignored because Greet takes two.
  TValue greeting = Thing.FindMethod("Greet")->Invoke(
      *enemy, std::vector<TValue>{TValue::OfText("Zolt"), TValue::OfText("2.5"), TValue::OfLong(9)});
  EXPECT_EQ(greeting.Text, "Zolt/2.500000");

  TValue wide = Thing.FindMethod("Wide")->Invoke(
      *enemy, std::vector<TValue>{TValue::OfLong(255), TValue::OfLong(65537), TValue::OfLong(1), TValue::OfDouble(1.9)});
  EXPECT_EQ(wide.Kind, FieldKind::Byte);
  EXPECT_EQ(wide.Int, 2);  // 255 + 1 + 1 + 1 kept to a byte

  Ref<TTestThing> other = New<TTestItem>();
  // IsNear belongs to TTestThing and so compares the base's X, which is 30 in an enemy. The
  // enemy's own 31 plays no part.
  other->X = 30;
  TValue near = Thing.FindMethod("IsNear")->Invoke(*enemy, std::vector<TValue>{TValue::OfObject(other)});
  EXPECT_EQ(near.Kind, FieldKind::Int);
  EXPECT_EQ(near.Int, 1);
  Thing.FindMethod("Hit")->Invoke(*enemy, std::vector<TValue>{TValue::OfObject(other)});
  EXPECT_EQ(enemy->Target.Get(), other.Get());
  EXPECT_EQ(Thing.FindMethod("GetTarget")->Invoke(*enemy).Object.Get(), other.Get());
}

TEST_F(TypeIdTest, InvokeRefusesObjectsOfTheWrongClass) {
  Ref<TTestThing> thing = New<TTestThing>();
  TTestCircle circle;
  std::vector<TValue> wrong{TValue::OfObject(New<TTestCircle>())};
  EXPECT_THROW(Thing.FindMethod("Hit")->Invoke(*thing, wrong), std::invalid_argument);
  // The argument is checked before the method runs, so Hit has changed nothing.
  EXPECT_FALSE(thing->Target);
  EXPECT_THROW(Thing.FindMethod("Speak")->Invoke(circle), std::invalid_argument);
  // Die belongs to TTestEnemy, and a plain TTestThing is not one, although the reverse holds.
  EXPECT_THROW(Enemy.FindMethod("Die")->Invoke(*thing), std::invalid_argument);

  TTestEnemy enemy;
  // An exception thrown by the method itself passes through Invoke with its own type, distinct
  // from the refusals above.
  EXPECT_THROW(Enemy.FindMethod("Die")->Invoke(enemy), std::runtime_error);
}

}  // namespace
}  // namespace mx::test
