/*
 * Checks how TJoystick turns device state into numbered things: 1 to 20 are axis directions in
 * pairs, 21 to 24 the hat and 25 to 40 the buttons. Events pass through DispatchEvent to the fake
 * device, and a joystick bound by SetPort or Detect reads them back through its dead zone and
 * capability masks. InputDown tells what is held, InputHit takes a press once, and InputHitEx adds
 * a timed repeat for held input. Ports follow the order of plugging and shift when a device goes.
 */
#include "core/joystick.h"

#include <gtest/gtest.h>

#include <set>

#include "core/core_types.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/type_id.h"
#include "support/test_support.h"

namespace mx {
namespace {

// The fake device layer: devices without hardware, driven by the same events SDL sends.
class JoystickTest : public ::testing::Test {
protected:
  void SetUp() override { InitInput(); }
  // Leaves no device behind, because the tests count on their first pad getting port 0. The loop
  // walks a copy since Unplug erases from the set.
  void TearDown() override {
    for (int id : std::set<int>(_Plugged)) Unplug(id);
  }

  // The defaults give a pad with everything: 10 axes with two directions, 4 hat directions and 16
  // buttons make 40 things.
  int Plug(const std::string& name, int buttons = 16, int axes = 10, int hats = 1) {
    int id = PlugTestJoystick(name, buttons, axes, hats);
    _Plugged.insert(id);
    return id;
  }
  void Unplug(int id) {
    _Plugged.erase(id);
    SDL_Event e{};
    e.type = SDL_JOYDEVICEREMOVED;
    e.jdevice.which = id;
    DispatchEvent(e);
  }
  // The value has to fit a signed 16-bit axis, -32768 to 32767; anything else would wrap in the
  // cast.
  static void Axis(int id, int axis, int value) {
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.which = id;
    e.jaxis.axis = static_cast<Uint8>(axis);
    e.jaxis.value = static_cast<Sint16>(value);
    DispatchEvent(e);
  }
  static void Hat(int id, int bits) {
    SDL_Event e{};
    e.type = SDL_JOYHATMOTION;
    e.jhat.which = id;
    e.jhat.value = static_cast<Uint8>(bits);
    DispatchEvent(e);
  }
  static void Button(int id, int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.which = id;
    e.jbutton.button = static_cast<Uint8>(button);
    DispatchEvent(e);
  }
  // Also asks for 0 and for the number after the last thing, so an invalid number that answered as
  // down would show up in the set.
  static std::set<int> ThingsDown(TJoystick& joy) {
    std::set<int> on;
    for (int t = 0; t <= JOY_LAST_THING + 1; ++t)
      if (joy.ThingIsDown(t)) on.insert(t);
    return on;
  }

  // The tests set the time by hand through Clock.Now, so nothing has to wait for a repeat.
  test::TClockScope _Time;

private:
  std::set<int> _Plugged;
};

// The dead zone starts at 0.25 and a value equal to it is still off, so the cases need one value
// on the edge and one just past it.
constexpr int QUARTER = 8192;  // exactly 0.25 of the axis range
constexpr int PAST_QUARTER = 8520;  // 0.26

TEST_F(JoystickTest, AxesTurnThingsOnBeyondTheDeadZoneOnly) {
  int pad = Plug("Pad");
  TJoystick joy;
  joy.SetPort(0);
  // The plus direction has the odd number and the minus direction the even one after it: X gives 1
  // or 2, and R at its negative end gives 8.
  struct Case {
    int Axis, Value;
    std::set<int> On;
  } cases[] = {
      {JOY_X, QUARTER, {}},         {JOY_X, PAST_QUARTER, {1}}, {JOY_X, -PAST_QUARTER, {2}},
      {JOY_X, -QUARTER, {}},        {JOY_Y, 32767, {3}},        {JOY_R, -32768, {8}},
      {JOY_ROLL, PAST_QUARTER, {17}}, {JOY_WHEEL, -PAST_QUARTER, {20}},
  };
  for (const auto& c : cases) {
    Axis(pad, c.Axis, c.Value);
    EXPECT_EQ(ThingsDown(joy), c.On) << "axis " << c.Axis << " at " << c.Value;
    // Without centring, this axis would still be on when the next case moves another one.
    Axis(pad, c.Axis, 0);
  }
  // The same 0.26 that counted before now lies inside the dead zone, as the field is read at each
  // query.
  joy.Deadzone = 0.5f;
  Axis(pad, JOY_X, PAST_QUARTER);
  EXPECT_EQ(ThingsDown(joy), std::set<int>{});
}

TEST_F(JoystickTest, AnAxisOrHatMissingFromTheCapabilitiesIsNeverOn) {
  int pad = Plug("Two axes", 4, 2, 0);
  TJoystick joy;
  joy.SetPort(0);
  EXPECT_EQ(joy.AxisCaps, 0x3);
  // The events are sent although the pad has only two axes, four buttons and no hat; the masks
  // have to stop them in every kind of query.
  Axis(pad, JOY_Z, 32767);
  Axis(pad, JOY_WHEEL, 32767);
  Hat(pad, SDL_HAT_UP);
  Button(pad, 6, true);
  EXPECT_EQ(ThingsDown(joy), std::set<int>{});
  EXPECT_EQ(joy.InputDown(JOY_FIRST_BUTTON_THING + 6), 0);
  EXPECT_EQ(joy.InputHit(JOY_FIRST_BUTTON_THING + 6), 0);
  EXPECT_EQ(joy.GotAnyInput(), 0);
}

// Each direction covers its own 45 degrees and the diagonal on either side, 3 * 45 = 135, so a
// diagonal turns on two things.
TEST_F(JoystickTest, HatDirectionsCoverOneHundredAndThirtyFiveDegrees) {
  int pad = Plug("Pad");
  TJoystick joy;
  joy.SetPort(0);
  struct Case {
    int Bits;
    std::set<int> On;
  } cases[] = {
      {SDL_HAT_CENTERED, {}},       {SDL_HAT_UP, {21}},        {SDL_HAT_RIGHTUP, {21, 22}},
      {SDL_HAT_RIGHT, {22}},        {SDL_HAT_RIGHTDOWN, {22, 23}}, {SDL_HAT_DOWN, {23}},
      {SDL_HAT_LEFTDOWN, {23, 24}}, {SDL_HAT_LEFT, {24}},      {SDL_HAT_LEFTUP, {21, 24}},
  };
  for (const auto& c : cases) {
    Hat(pad, c.Bits);
    EXPECT_EQ(ThingsDown(joy), c.On) << "hat " << c.Bits;
  }
}

TEST_F(JoystickTest, HeldInputRepeatsAfterTheDelayThenAtTheRate) {
  int pad = Plug("Pad");
  // The second start lies 256 ms before the 32-bit wrap: start + 250 is still in front of it,
  // while start + 299 has become 43. Comparing the raw times would break the repeat there.
  for (uint32_t start : {0u, 0xFFFFFF00u}) {  // also across the wrap of the millisecond clock
    TJoystick joy;
    joy.SetPort(0);
    Axis(pad, JOY_X, 32767);
    // The delay is 250 ms and the rate 50 ms, so each hit is paired with the millisecond before
    // it, which must stay silent.
    const std::pair<uint32_t, int> expected[] = {{0, 1}, {249, 0}, {250, 1}, {299, 0}, {300, 1}, {349, 0}, {350, 1}};
    for (const auto& [t, hit] : expected) {
      _Time.Clock.Now = start + t;
      EXPECT_EQ(joy.InputHitEx(1), hit) << "start " << start << " t " << t;
    }
    // Letting go ends the repeat, so the press one millisecond later does not wait for the step
    // due at 400.
    Axis(pad, JOY_X, 0);
    EXPECT_EQ(joy.InputHitEx(1), 0);
    _Time.Clock.Now += 1;
    Axis(pad, JOY_X, 32767);
    EXPECT_EQ(joy.InputHitEx(1), 1) << "a new press fires at once";
    Axis(pad, JOY_X, 0);
  }
}

TEST_F(JoystickTest, ButtonHitsComeFromThePressCountAndAreConsumed) {
  int pad = Plug("Pad");
  TJoystick joy;
  joy.SetPort(0);
  const int b3 = JOY_FIRST_BUTTON_THING + 3;
  Button(pad, 3, true);
  Button(pad, 3, false);
  EXPECT_EQ(joy.InputDown(b3), 0);
  EXPECT_EQ(joy.InputHit(b3), 1) << "a press released before the query still counts";
  EXPECT_EQ(joy.InputHit(b3), 0);
  Button(pad, 3, true);
  Button(pad, 3, false);
  // For buttons InputHitEx draws on the press count too, so a press already released is reported
  // once.
  EXPECT_EQ(joy.InputHitEx(b3), 1);
  EXPECT_EQ(joy.InputHitEx(b3), 0);

  // Three things are on: button 0 is 25, button 15 is 25 + 15 = 40, and Y at its negative end is
  // 4. One call reports 40 but takes the hits of the other two as well.
  Button(pad, 0, true);
  Button(pad, 15, true);
  Axis(pad, JOY_Y, -32768);
  EXPECT_EQ(joy.GotAnyInput(), JOY_LAST_THING) << "the highest thing hit";
  EXPECT_EQ(joy.GotAnyInput(), JOY_THING_NONE) << "every hit was consumed";
  // Taking the hits does not touch the held state.
  EXPECT_EQ(joy.InputDown(JOY_FIRST_BUTTON_THING), 1);
  EXPECT_EQ(joy.InputDown(4), 1);
  // Valid things run from 1 to 40; 0, -1 and 41 answer 0 in each query.
  EXPECT_EQ(joy.InputDown(0) + joy.InputDown(41) + joy.InputHit(-1) + joy.InputHitEx(41), 0);
}

TEST_F(JoystickTest, InputsHeldThroughAFlushCountOnlyAfterRelease) {
  int pad = Plug("Pad");
  TJoystick joy;
  joy.SetPort(0);
  const int b1 = JOY_FIRST_BUTTON_THING + 1;
  Button(pad, 1, true);
  Axis(pad, JOY_X, 32767);
  // What is held at this moment is ignored from here on, for held state as well as hits, until it
  // has been released.
  joy.Flush();
  for (int t : {b1, 1}) {
    EXPECT_EQ(joy.InputDown(t), 0) << t;
    EXPECT_EQ(joy.InputHit(t), 0) << t;
    EXPECT_EQ(joy.InputHitEx(t), 0) << t;
  }
  _Time.Clock.Now += 1000;
  EXPECT_EQ(joy.InputHitEx(1), 0) << "an ignored input does not repeat either";
  Button(pad, 1, false);
  Axis(pad, JOY_X, 0);
  EXPECT_EQ(joy.InputDown(b1), 0);
  EXPECT_EQ(joy.InputHitEx(1), 0);
  Button(pad, 1, true);
  Axis(pad, JOY_X, 32767);
  EXPECT_EQ(joy.InputDown(b1), 1);
  EXPECT_EQ(joy.InputHit(b1), 1);
  EXPECT_EQ(joy.InputHitEx(1), 1);

  // The flush also pushes the repeat time ahead: an input that went down unseen by the
  // repeat (through InputDown) does not fire as if held since long ago.
  Axis(pad, JOY_Y, 0);
  joy.Flush();
  Axis(pad, JOY_Y, 32767);
  EXPECT_EQ(joy.InputDown(3), 1);
  for (uint32_t later : {0u, 250u, 1000u}) {
    // The waits add up, so the queries come 0, 250 and 1250 ms after the flush.
    _Time.Clock.Now += later;
    EXPECT_EQ(joy.InputHitEx(3), 0) << later;
  }
}

TEST_F(JoystickTest, BindsByNameAndMasksAndFindsTheDeviceAgainAfterReplugging) {
  int a = Plug("Pad A  ", 12, 6, 1);
  TJoystick joy;
  // Saved settings drop the blanks the pad reports.
  ASSERT_EQ(joy.Detect("Pad A", 0xFFF, 0x23F), 0);
  EXPECT_EQ(joy.NumJoys, 1);
  // Check answers 0 while the bound device is there and 1 when it is lost; IsOK is the other way
  // round.
  EXPECT_EQ(joy.Check(), 0);
  EXPECT_EQ(joy.IsOK(), 1);
  // 0xFFF stands for the twelve buttons. 0x3F covers the six axes but lacks bit 9, so it is no
  // match for 0x23F.
  EXPECT_EQ(joy.Detect("Pad A", 0xFFF, 0x3F), -1) << "the masks must match too";
  ASSERT_EQ(joy.Detect("Pad A", 0xFFF, 0x23F), 0);

  Unplug(a);
  EXPECT_EQ(joy.Check(), 1);
  EXPECT_EQ(joy.port, -1);
  EXPECT_EQ(joy.IsOK(), 0);

  int b = Plug("Other", 12, 6, 1);
  EXPECT_EQ(joy.Check(), 1) << "another device is not taken for the bound one";
  // The pad comes back behind the other device and gets port 1, so it has to be found by name and
  // masks and not by its old port. The input sent next arrives before Check has bound it again.
  a = Plug("Pad A  ", 12, 6, 1);
  Button(a, 2, true);
  Button(a, 2, false);
  Axis(a, JOY_X, 32767);
  Button(b, 2, true);
  EXPECT_EQ(joy.Check(), 0);
  EXPECT_EQ(joy.port, 1);
  EXPECT_EQ(joy.NumJoys, 2);
  EXPECT_EQ(joy.Name, "Pad A  ");
  EXPECT_EQ(joy.InputHit(JOY_FIRST_BUTTON_THING + 2), 0) << "presses from before the return are dropped";
  EXPECT_EQ(joy.InputHit(1), 0);
  EXPECT_EQ(JoyHit(2, 0), 0) << "the other device's presses were forgotten too";

  // X was held through the return, so like after a flush it has to go back to the centre before it
  // counts.
  Axis(a, JOY_X, 0);
  EXPECT_EQ(joy.InputHit(1), 0);
  Button(a, 5, true);
  EXPECT_EQ(joy.InputHit(JOY_FIRST_BUTTON_THING + 5), 1);
  Axis(a, JOY_X, 32767);
  EXPECT_EQ(joy.InputHit(1), 1);

  Unplug(b);
  EXPECT_EQ(joy.Check(), 0) << "the device moved to port 0";
  EXPECT_EQ(joy.port, 0);
  Unplug(a);
  EXPECT_EQ(joy.Check(), 1);
}

TEST_F(JoystickTest, ANewJoystickReadsTheFirstDeviceAndSetPortBindsAnother) {
  int first = Plug("First", 4, 2, 0);
  Plug("Second", 8, 6, 1);
  TJoystick joy;
  EXPECT_EQ(joy.port, 0);
  EXPECT_EQ(joy.Deadzone, 0.25f);
  // Unbound yet, it reads the first device through its own (empty) masks only.
  Axis(first, JOY_X, 32767);
  EXPECT_EQ(joy.ThingIsDown(1), 0);
  joy.SetPort(1);
  EXPECT_EQ(joy.Name, "Second");
  // Eight buttons set bits 0 to 7. The six axes set bits 0 to 5, and 0x23F has bit 9 as well,
  // which the pad without a hat lacks.
  EXPECT_EQ(joy.ButtonCaps, 0xFF);
  EXPECT_EQ(joy.AxisCaps, 0x23F);
  EXPECT_EQ(joy.NumJoys, 2);
  EXPECT_EQ(joy.Check(), 0);
  // Without a port the queries answer 0, although both devices are still plugged in and X of the
  // first is pushed over.
  joy.port = -1;
  EXPECT_EQ(joy.ThingIsDown(1) + joy.InputHit(JOY_FIRST_BUTTON_THING), 0);
}

TEST_F(JoystickTest, TheTypeTableReachesFieldsAndMethodsByName) {
  Plug("Pad", 2, 2, 0);
  RegisterCoreTypes();
  auto joy = New<TJoystick>();
  const TTypeId* type = TTypeId::ForName("TJoystick");
  ASSERT_NE(type, nullptr);
  // Fields are found regardless of case: deadzone and Deadzone lead to the same one.
  ASSERT_NE(type->FindField("deadzone"), nullptr);
  // The value arrives as a double and lands in a float field; 0.5 is exact in both, so the
  // comparison can be strict.
  type->FindField("Deadzone")->SetDouble(*joy, 0.5);
  EXPECT_EQ(joy->Deadzone, 0.5f);
  const TMethod* setPort = type->FindMethod("SetPort");
  ASSERT_NE(setPort, nullptr);
  const TValue args[] = {TValue::OfLong(0)};
  setPort->Invoke(*joy, args);
  // An unbound joystick has empty masks, so the two button bits show that the call reached SetPort
  // with port 0.
  EXPECT_EQ(joy->ButtonCaps, 0x3);
}

TEST(JoystickThingNames, EveryThingIsNamed) {
  const std::vector<std::string> expected = {
      "None",      "X+",        "X-",        "Y+",        "Y-",        "Z+",        "Z-",
      "R+",        "R-",        "U+",        "U-",        "V+",        "V-",        "Yaw+",
      "Yaw-",      "Pitch+",    "Pitch-",    "Roll+",     "Roll-",     "Wheel+",    "Wheel-",
      "Hat Up",    "Hat Right", "Hat Down",  "Hat Left",  "Button 1",  "Button 2",  "Button 3",
      "Button 4",  "Button 5",  "Button 6",  "Button 7",  "Button 8",  "Button 9",  "Button 10",
      "Button 11", "Button 12", "Button 13", "Button 14", "Button 15", "Button 16"};
  // The position in the list is the thing number, so inserting a name would shift all those after
  // it. Button names count from 1 and device buttons from 0: thing 25 is Button 1 and reads button
  // 0.
  EXPECT_EQ(BuildThingNames(), expected);
}

}  // namespace
}  // namespace mx
