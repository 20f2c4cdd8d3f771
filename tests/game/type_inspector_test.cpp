/*
 * Runs the interactive type inspector on scripted input lines and compares the whole printed text.
 * Two small classes, one derived from the other, supply a field and a method each, and the base
 * also carries meta data. Inspect ties it together: it registers the types, replaces standard
 * input with a queue, captures the output and returns it.
 */
#include "game/type_inspector.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/type_id.h"
#include "support/test_support.h"

namespace mx {
namespace {

class TInspectBase : public TObject {
  MX_TYPE(TInspectBase, TObject)
public:
  int32_t Lives = 3;
  virtual int32_t Jump(float height, const std::string& sound) { return 0; }
};

class TInspectHero : public TInspectBase {
  MX_TYPE(TInspectHero, TInspectBase)
public:
  std::string Name;
  void Shoot() {}
};

const TTypeId& TInspectBase::StaticType() {
  static const TTypeId& type = DefineType<TInspectBase>().MX_FIELD(Lives).MX_METHOD(Jump).MetaData("role=base");
  return type;
}

const TTypeId& TInspectHero::StaticType() {
  static const TTypeId& type = DefineType<TInspectHero>().MX_FIELD(Name).MX_METHOD(Shoot);
  return type;
}

std::string Inspect(std::deque<std::string> input) {
  // The types must be defined before a name is looked up; the static local makes later calls reuse
  // the first definition.
  TInspectHero::StaticType();
  SetStdInSource([&]() -> std::optional<std::string> {
    // An empty queue reports the end of input, so a script without "exit" still finishes.
    if (input.empty()) return std::nullopt;
    std::string line = input.front();
    input.pop_front();
    return line;
  });
  test::TCapture capture;
  RunTypeInspector();
  // The source lambda refers to the local input by reference, so it is removed before this
  // function returns.
  SetStdInSource(nullptr);
  return capture.Out;
}

TEST(TypeInspector, PrintsTheSectionsOfAType) {
  // Blanks around the words and their case do not matter. Inherited members come before the type's
  // own.
  std::string out = Inspect({" tinspecthero ", " Exit "});
  EXPECT_EQ(out,
            "Enter Type Name: Methods for TInspectHero:\n"
            "\tJump:Int (Float, String)\n"
            "\tShoot:Void ()\n"
            "\n"
            "Fields for TInspectHero:\n"
            "\tLives:Int\n"
            "\tName:String\n"
            "\n"
            "Type Hierarchy:\n"
            "\tTInspectBase\n"
            "\tTObject\n"
            "\n"
            "Derived Types:\n"
            "\n"
            "Meta Data:\n"
            "\t\n"
            "Enter Type Name: ");
  std::string base = Inspect({"TInspectBase", "exit"});
  EXPECT_NE(base.find("Derived Types:\n\tTInspectHero\n"), std::string::npos);
  EXPECT_NE(base.find("Meta Data:\n\trole=base\n"), std::string::npos);
}

TEST(TypeInspector, UnknownNamesGetTheHintAndTheEndOfInputEnds) {
  EXPECT_EQ(Inspect({"Nope"}), "Enter Type Name: No Such Type! (Hint: Enter 'exit' to quit)\nEnter Type Name: ");
  EXPECT_EQ(Inspect({}), "Enter Type Name: ");
}

}  // namespace
}  // namespace mx
