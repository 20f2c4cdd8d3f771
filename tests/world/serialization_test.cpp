/*
 * Checks the stored form of objects and level object lists by building the expected bytes by hand,
 * comparing them with the writer's output and reading them back. An object is stored as its class
 * name, a field count and one record of name, type and value per field. A list starts with the
 * number of objects and puts a block of links after each, where references stand as serial numbers
 * that are turned back into pointers on reading. Damaged or outdated input has to end in a null
 * object, a warning or a shorter list.
 */
#include "world/serialization.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "core/memory_stream.h"
#include "platform/type_id.h"
#include "world/level_object.h"
#include "world/world_types.h"
#include "world_test_support.h"

namespace mx {

// A level object with one field of each stored kind, links to other level objects and an array.
class TSerialThing : public TLevelObject {
  MX_TYPE(TSerialThing, TLevelObject)

public:
  // The non-zero starting values let a test tell a field that the reader left alone from one it
  // set to zero. 40000 also lies beyond a signed 16-bit range, so a sign error would show.
  uint8_t Flag = 7;
  uint16_t Count = 40000;
  int32_t Score = -5;
  int64_t Big = 1;
  float Speed = 0.5f;
  double Angle = 0.25;
  std::string Label = "new";
  // None of these three gets a record in the object itself. Target and Held are stored by the list
  // writer as links.
  WeakRef<TLevelObject> Target;
  Ref<TLevelObject> Held;
  std::vector<Ref<TObject>> Things;

  void LoadSounds() override {}
  void LoadSprites() override {}
  void Update() override {}
};

// The order of the MX_FIELD calls is the order of the records in the file, after the inherited
// fields, so moving a line changes the bytes that are expected below. The type is defined once, on
// the first call.
const TTypeId& TSerialThing::StaticType() {
  static const TTypeId& type = DefineType<TSerialThing>()
                                   .MX_FIELD(Flag)
                                   .MX_FIELD(Count)
                                   .MX_FIELD(Score)
                                   .MX_FIELD(Big)
                                   .MX_FIELD(Speed)
                                   .MX_FIELD(Angle)
                                   .MX_FIELD(Label)
                                   .MX_FIELD(Target)
                                   .MX_FIELD(Held)
                                   .MX_FIELD(Things);
  return type;
}

namespace {

using test::TBytes;
using test::TLogCapture;

// The buffer is one byte larger than the input so that an empty input still asks for a positive
// size. SetFilled then limits the content to the real bytes, which makes reads stop exactly where
// the input ends.
Ref<TStream> Reading(const std::string& bytes) {
  Ref<TMemoryStream> m = CreateMemoryStream(static_cast<int64_t>(bytes.size()) + 1);
  std::memcpy(m->Data(), bytes.data(), bytes.size());
  m->SetFilled(static_cast<int32_t>(bytes.size()));
  return New<TBigEndianStream>(m);
}

// Gives the writer a big-endian stream over a buffer of 65536 bytes and returns just the part that
// was filled, which is what Size() reports.
template <class F>
std::string Written(F&& write) {
  Ref<TMemoryStream> m = CreateMemoryStream(1 << 16);
  TBigEndianStream s(m);
  write(s);
  return std::string(reinterpret_cast<const char*>(m->Data()), static_cast<size_t>(m->Size()));
}

std::string Serialized(const TObject* o) {
  return Written([&](TStream& s) { WriteSerializedObject(&s, o); });
}

// A field record of the file, built by hand.
TBytes& Record(TBytes& b, const std::string& name, const std::string& type) { return b.Text(name).Text(type); }
// Writes the high half before the low half, as big-endian order asks: -2 becomes 0xFFFFFFFF
// followed by 0xFFFFFFFE.
TBytes& Long(TBytes& b, uint64_t v) { return b.Int(static_cast<int64_t>(v >> 32)).Int(static_cast<int64_t>(v)); }

class SerializationTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterWorldTypes();
    // This class is not among the world types, so it has to be defined before the reader can find
    // it by name.
    TSerialThing::StaticType();
  }

  Ref<TSerialThing> Thing(int32_t x) {
    Ref<TSerialThing> t = New<TSerialThing>();
    t->X = x;
    return t;
  }
};

TEST_F(SerializationTest, ObjectIsWrittenByteForByteAndReadsBack) {
  Ref<TSerialThing> t = Thing(12);
  t->SerialNumber = 4;
  t->Y = -3;
  t->Timer = 9;
  t->_seed = 77;
  t->_Active = 1;
  t->Flag = 200;
  t->Count = 65535;
  t->Score = -123456;
  t->Big = -2;
  t->Speed = -1.5f;
  t->Angle = 1e300;
  // The explicit length is needed because the text holds a zero byte, at which a plain literal
  // would end. It also checks that strings are stored by length and not up to a terminator.
  t->Label = std::string("Zolt\0\xE4", 6);

  TBytes b;
  // Fifteen records are the eight inherited fields and the seven from Flag to Label; the links and
  // the array are not counted.
  b.Text("TSerialThing").Int(15);
  Record(b, "SerialNumber", "Int").Int(4);
  Record(b, "X", "Int").Int(12);
  Record(b, "Y", "Int").Int(-3);
  Record(b, "Timer", "Int").Int(9);
  Record(b, "_seed", "Int").Int(77);
  Record(b, "_Active", "Byte").Byte(1);
  Record(b, "_CanSleep", "Byte").Byte(0);
  Record(b, "VisibilityTolerance", "Int").Int(-1);
  Record(b, "Flag", "Byte").Byte(200);
  Record(b, "Count", "Short").Short(65535);
  Record(b, "Score", "Int").Int(-123456);
  Long(Record(b, "Big", "Long"), static_cast<uint64_t>(-2));
  Record(b, "Speed", "Float").Int(std::bit_cast<uint32_t>(-1.5f));
  Long(Record(b, "Angle", "Double"), std::bit_cast<uint64_t>(1e300));
  Record(b, "Label", "String").Text(std::string("Zolt\0\xE4", 6));
  ASSERT_EQ(Serialized(t.Get()), b.Data);

  TLogCapture log;
  const Ref<TObject> back = ReadSerializedObject(*Reading(b.Data));
  ASSERT_TRUE(back);
  ASSERT_EQ(&back->Type(), &TSerialThing::StaticType());
  // Writing the copy again compares all stored fields at once, since a field that came back wrong
  // would change the bytes.
  EXPECT_EQ(Serialized(back.Get()), b.Data);
  EXPECT_EQ(log.Lines(), "");
}

TEST_F(SerializationTest, NoneWritesNothing) {
  EXPECT_EQ(Serialized(nullptr), "");
  const Ref<TSerialThing> t = Thing(1);
  // There is no result to compare; the call only has to return without using the null stream.
  WriteSerializedObject(nullptr, t.Get());
}

TEST_F(SerializationTest, ChangedClassesAreConvertedOrSkippedWithWarnings) {
  TBytes b;
  b.Text("TSerialThing").Int(5);
  Record(b, "Score", "Float").Int(std::bit_cast<uint32_t>(2.75f));  // was a float, now an int
  Record(b, "Speed", "Int").Int(12);                                   // was an int, now a float
  // A Long takes two words, here 0 and 99. They must be consumed even though the field is gone, or
  // the next record would be read from the wrong place.
  Record(b, "Gone", "Long").Int(0).Int(99);                            // removed since
  // If the reader took bytes for a value here, it would eat into the record of Label.
  Record(b, "Target", "TLevelObject");                                 // never written: no value follows
  Record(b, "Label", "Matrix");                                        // an unknown kind reads nothing
  TLogCapture log;
  const Ref<TObject> o = ReadSerializedObject(*Reading(b.Data));
  auto* t = dynamic_cast<TSerialThing*>(o.Get());
  ASSERT_TRUE(t);
  // 2.75 is cut to 2, not rounded to 3.
  EXPECT_EQ(t->Score, 2);
  EXPECT_EQ(t->Speed, 12.0f);
  EXPECT_EQ(t->Label, "new");  // nothing was read, so the constructor's value stays
  EXPECT_EQ(t->Count, 40000);  // not in the file: the constructor's value
  EXPECT_EQ(log.Lines(),
            "WARNING: reading \"Float\" value for Field \"Score:Int\" in Type \"TSerialThing\"\n"
            "WARNING: reading \"Int\" value for Field \"Speed:Float\" in Type \"TSerialThing\"\n"
            "WARNING: reading unknown Field \"Gone:Long\" for Type \"TSerialThing\"\n"
            "Value: 99\n"
            "WARNING: reading unhandled Type \"TLevelObject\" for Field \"Target\" in Type \"TSerialThing\"\n"
            " -> NO DATA READ!\n"
            "WARNING: reading \"Matrix\" value for Field \"Label:String\" in Type \"TSerialThing\"\n");
}

TEST_F(SerializationTest, UnknownClassIsReadThroughAndEmptyNameEndsAtOnce) {
  TBytes b;
  b.Text("TVanished").Int(2);
  Record(b, "X", "Int").Int(5);
  Record(b, "Name", "String").Text("old");
  // An empty class name is a whole entry of four length bytes, with no field count after it.
  b.Text("");
  const std::string thing = Serialized(Thing(8).Get());
  b.Raw(thing);

  TLogCapture log;
  const Ref<TStream> s = Reading(b.Data);
  EXPECT_FALSE(ReadSerializedObject(*s));
  EXPECT_FALSE(ReadSerializedObject(*s));
  // Only the appended object may be left. An unread byte of the unknown class would shift
  // everything that follows.
  EXPECT_EQ(s->Pos(), static_cast<int64_t>(b.Data.size() - thing.size()));
  const Ref<TObject> next = ReadSerializedObject(*s);
  ASSERT_TRUE(next);
  EXPECT_EQ(static_cast<TSerialThing&>(*next).X, 8);
  EXPECT_EQ(log.Lines(),
            "WARNING: reading unknown Type \"TVanished\"\n"
            "WARNING: reading unknown Field \"X:Int\" for Type \"TVanished\"\n"
            "Value: 5\n"
            "WARNING: reading unknown Field \"Name:String\" for Type \"TVanished\"\n"
            "Value: old\n");
}

TEST_F(SerializationTest, RecordsCutShortOrWithForgedLengthsReadAsNone) {
  const std::string whole = Serialized(Thing(3).Get());
  TLogCapture log;
  // Tries each length from 0 to one byte short, so the cut falls once at every place inside the
  // names, counts and values.
  for (size_t n = 0; n < whole.size(); ++n) EXPECT_FALSE(ReadSerializedObject(*Reading(whole.substr(0, n)))) << n;

  TBytes forged;
  forged.Text("TSerialThing").Int(1);
  // Claims 2147483647 bytes of text where three follow. This length, and the negative one below,
  // must end the read with null.
  Record(forged, "Label", "String").Int(0x7FFFFFFF).Raw("abc");
  EXPECT_FALSE(ReadSerializedObject(*Reading(forged.Data)));
  TBytes negative;
  negative.Int(-4).Raw("TSerialThing");
  EXPECT_FALSE(ReadSerializedObject(*Reading(negative.Data)));
}

class LevelObjectsTest : public SerializationTest {
protected:
  Ref<TSerialThing> Add(int32_t x) {
    Ref<TSerialThing> t = Thing(x);
    t->AddToList(List.Get());
    return t;
  }
  std::string WrittenList() {
    return Written([&](TStream& s) { WriteLevelObjects(s, *List); });
  }
  // The cast to a reference throws if the list holds an object of another class, so a stray object
  // fails the test at once.
  static std::vector<TSerialThing*> Objects(TObjectList& list) {
    std::vector<TSerialThing*> out;
    list.ForEach([&](TLevelObject& o) { out.push_back(&dynamic_cast<TSerialThing&>(o)); });
    return out;
  }

  Ref<TObjectList> List = New<TObjectList>();
};

TEST_F(LevelObjectsTest, LinksAreWrittenAsSerialNumbersAndRelinked) {
  const Ref<TSerialThing> first = Add(1), second = Add(2), third = Add(3);
  // This link points forward, to an object that is read later, while Held below points back to one
  // already read. Links can therefore be resolved only when all objects exist.
  second->Target = third.Get();
  third->Held = first;
  const Ref<TSerialThing> outside = Thing(9);
  outside->SerialNumber = 2;  // numbered by an earlier save: must not pick up the second object
  first->Target = outside.Get();

  // Writing the list numbers its objects 1, 2, 3. It must come before the Serialized calls below,
  // which store the numbers the objects have at that time.
  const std::string bytes = WrittenList();
  EXPECT_EQ(second->SerialNumber, 2);
  EXPECT_EQ(third->SerialNumber, 3);
  const std::string secondRecord = Serialized(second.Get());
  const size_t at = bytes.find(secondRecord);
  ASSERT_NE(at, std::string::npos);
  // One whole link block is 18 bytes: 4 for the count, 4 + 6 for the length and letters of Target,
  // 4 for the serial number.
  EXPECT_EQ(bytes.substr(at + secondRecord.size(), 18), TBytes().Int(1).Text("Target").Int(3).Data);
  const std::string firstRecord = Serialized(first.Get());
  // The 4 skips the object count at the head of the list. The target is not in the list, so 0 is
  // stored and not its old number 2.
  EXPECT_EQ(bytes.substr(4 + firstRecord.size(), 18), TBytes().Int(1).Text("Target").Int(0).Data);

  const Ref<TObjectList> back = ReadLevelObjects(*Reading(bytes));
  const std::vector<TSerialThing*> objects = Objects(*back);
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0]->X, 1);
  EXPECT_EQ(objects[0]->Target.Get(), nullptr);
  EXPECT_EQ(objects[1]->Target.Get(), objects[2]);
  EXPECT_EQ(objects[2]->Held.Get(), objects[0]);
  EXPECT_FALSE(objects[0]->IsInList());  // the loader's Init finds the link
  objects[0]->Init(nullptr, nullptr, back.Get());
  EXPECT_TRUE(objects[0]->IsInList());

  // The link that left the list was not restored; everything else writes again byte for byte.
  first->Target = nullptr;
  EXPECT_EQ(Written([&](TStream& s) { WriteLevelObjects(s, *back); }), WrittenList());
}

TEST_F(LevelObjectsTest, StrangersAreDroppedAndTheRestStaysInStep) {
  TBytes b;
  // Four entries follow: an unknown class, an empty name, a camera and one usable thing. Each
  // brings its own link block, which must be read even when the entry is dropped.
  b.Int(4);
  b.Text("TVanished").Int(1);
  Record(b, "SerialNumber", "Int").Int(1);
  b.Int(1).Text("Target").Int(2);  // kept, but there is no object to set it on
  b.Text("").Int(0);
  b.Text("TCamera").Int(0).Int(0);  // a known class that is no level object
  Ref<TSerialThing> t = Thing(5);
  // Links refer to the stored number and not to the place in the list: this fourth entry is number
  // 2, so its Target points to itself. No object has number 17, so Held stays null.
  t->SerialNumber = 2;
  b.Raw(Serialized(t.Get())).Int(2).Text("Target").Int(2).Text("Held").Int(17);

  TLogCapture log;
  const Ref<TObjectList> back = ReadLevelObjects(*Reading(b.Data));
  const std::vector<TSerialThing*> objects = Objects(*back);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]->X, 5);
  EXPECT_EQ(objects[0]->Target.Get(), objects[0]);
  EXPECT_EQ(objects[0]->Held.Get(), nullptr);
}

TEST_F(LevelObjectsTest, ListCutShortKeepsTheWholeObjectsBeforeTheCut) {
  Add(1);
  // The right side of an assignment is evaluated first since C++17, so 3 enters the list before 2.
  // The checks below do not depend on that order.
  Add(2)->Target = Add(3).Get();
  const std::string bytes = WrittenList();
  TLogCapture log;
  for (size_t n = 0; n < bytes.size(); ++n) {
    const Ref<TObjectList> back = ReadLevelObjects(*Reading(bytes.substr(0, n)));
    // Even a cut inside the last link block drops the object it belongs to, so a shortened list
    // never reaches three.
    EXPECT_LT(back->Count(), 3) << n;
  }
  TBytes huge;
  // Both the object count and the link count claim far more than the stream holds, so reading must
  // stop at the end of the data and not run through the counts.
  huge.Int(0x7FFFFFFF).Text("").Int(0x7FFFFFFF);
  EXPECT_EQ(ReadLevelObjects(*Reading(huge.Data))->Count(), 0);
}

TEST_F(SerializationTest, CloneCopiesValuesAndSharesObjects) {
  EXPECT_FALSE(CloneObject(nullptr));
  const Ref<TObjectList> list = New<TObjectList>();
  Ref<TSerialThing> master = Thing(14);
  master->Label = "master";
  master->Speed = 3.25f;
  master->Held = Thing(2);
  master->Things = {New<TObject>(), New<TObject>()};
  master->ObjectList = list.Get();

  const Ref<TObject> copy = CloneObject(master.Get());
  auto* c = dynamic_cast<TSerialThing*>(copy.Get());
  ASSERT_TRUE(c);
  EXPECT_NE(c, master.Get());
  // This proves only the plain values, because references and arrays have no records there. The
  // next checks compare those by identity: the copy must refer to the same objects, not to copies
  // of them.
  EXPECT_EQ(Serialized(c), Serialized(master.Get()));
  EXPECT_EQ(c->Held.Get(), master->Held.Get());
  EXPECT_EQ(c->Things, master->Things);
  EXPECT_EQ(c->ObjectList.Get(), list.Get());

  // A clone must not take over its master's place in a list: it belongs to none, and the count
  // stays 1.
  master->AddToList(list.Get());
  const Ref<TObject> fromList = CloneObject(master.Get());
  EXPECT_FALSE(static_cast<TSerialThing&>(*fromList).IsInList());
  EXPECT_EQ(list->Count(), 1);
  list->Clear();
}

TEST_F(SerializationTest, AbstractClassesAreNotCreated) {
  TLogCapture log;
  // The class is known but cannot be constructed, so it is treated like an unknown name.
  EXPECT_FALSE(ReadSerializedObject(*Reading(TBytes().Text("TLevelObject").Int(0).Data)));
  EXPECT_EQ(log.Lines(), "WARNING: reading unknown Type \"TLevelObject\"\n");
}

}  // namespace
}  // namespace mx
