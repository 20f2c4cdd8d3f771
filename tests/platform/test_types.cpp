/*
 * Registers the test classes with the type registry, giving each its fields and methods by name.
 * Each StaticType defines its type on the first call and returns the same TTypeId afterwards, so
 * RegisterTestTypes can run before every test.
 */
#include "test_types.h"

namespace mx::test {

const TTypeId& TTestThing::StaticType() {
  static const TTypeId& type = DefineType<TTestThing>()
      .MetaData("editor=\"hidden\"")
      .MX_FIELD(Flag)
      .MX_FIELD(Count)
      .MX_FIELD(X)
      .MX_FIELD(Big)
      .MX_FIELD(PosX)
      .MX_FIELD(Buffer)
      .MX_FIELD(PicFile)
      .MX_FIELD(Target)
      .MX_FIELD(Owner)
      .MX_FIELD(Frames)
      .Field("Cells", &TTestThing::Cells, "Int[]")
      .MX_METHOD(Speak)
      .MX_METHOD(Greet)
      .MX_METHOD(Hit)
      .MX_METHOD(IsNear)
      .MX_METHOD(GetTarget)
      .MX_METHOD(Wide);
  return type;
}

const TTypeId& TTestEnemy::StaticType() {
  // X is registered here as well as in TTestThing, so the enemy's field list holds two entries of
  // that name, each with its own storage.
  static const TTypeId& type = DefineType<TTestEnemy>()
      .MX_FIELD(X)
      .MX_FIELD(Health)
      .MX_METHOD(Die)
      .MX_METHOD(Speak);
  return type;
}

const TTypeId& TTestItem::StaticType() {
  static const TTypeId& type = DefineType<TTestItem>();
  return type;
}

const TTypeId& TTestScripted::StaticType() {
  static const TTypeId& type = DefineType<TTestScripted>().MX_METHOD(RunScript);
  return type;
}

const TTypeId& TTestShape::StaticType() {
  static const TTypeId& type = DefineType<TTestShape>().MX_METHOD(Area);
  return type;
}

const TTypeId& TTestCircle::StaticType() {
  static const TTypeId& type = DefineType<TTestCircle>();
  return type;
}

// The registry test expects the types derived from TTestThing in the order of these calls.
void RegisterTestTypes() {
  TTestThing::StaticType();
  TTestEnemy::StaticType();
  TTestItem::StaticType();
  TTestScripted::StaticType();
  TTestShape::StaticType();
  TTestCircle::StaticType();
}

}  // namespace mx::test
