/*
 * Treats every axis direction, hat direction and button of one device as a numbered thing with a
 * common set of queries. ThingIsDown reads the raw state; InputDown, InputHit and InputHitEx add
 * the memory in ThingWasDown and ThingTime, which tells new presses, repeats and ignored inputs
 * apart. The device is remembered by name and capabilities, not only by port, so Check can find it
 * again at another index. While port is negative, nothing reads as down.
 */
#include "core/joystick.h"

#include "platform/input.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/type_id.h"

namespace mx {

Ref<TJoystick> Joystick;

namespace {

// Things 1 up to this number are axis directions, two per axis: odd for positive, even for
// negative. Hat directions and then buttons follow.
constexpr int JOY_AXIS_THINGS = 2 * JOY_AXIS_COUNT;

// Also guards the ThingWasDown and ThingTime arrays, which are indexed by thing.
bool IsThing(int32_t thing) { return thing >= 1 && thing <= JOY_LAST_THING; }

// The wheel has a capability bit of its own; for the other axes the bit number is the axis number.
int32_t AxisCapBit(int axis) { return axis == JOY_WHEEL ? JOY_CAP_WHEEL : 1 << axis; }

bool SameDevice(int port, const std::string& name, int32_t buttonCaps, int32_t axisCaps) {
  return JoyButtonCaps(port) == buttonCaps && JoyAxisCaps(port) == axisCaps && Trim(JoyName(port)) == Trim(name);
}

// Millisecond times wrap like the clock; a difference is read as signed, so a time pushed far
// ahead by a flush stays in the future instead of looking long past.
int32_t Since(uint32_t now, int32_t time) { return static_cast<int32_t>(now - static_cast<uint32_t>(time)); }

}  // namespace

const TTypeId& TJoystick::StaticType() {
  static const TTypeId& type = DefineType<TJoystick>()
                                   .MX_FIELD(NumJoys)
                                   .MX_FIELD(Name)
                                   .MX_FIELD(ButtonCaps)
                                   .MX_FIELD(AxisCaps)
                                   .MX_FIELD(port)
                                   .MX_FIELD(Deadzone)
                                   .MX_FIELD(ThingWasDown)
                                   .MX_FIELD(ThingTime)
                                   .MX_METHOD(Flush)
                                   .MX_METHOD(Detect)
                                   .MX_METHOD(SetPort)
                                   .MX_METHOD(IsOK)
                                   .MX_METHOD(Check)
                                   .MX_METHOD(ThingIsDown)
                                   .MX_METHOD(InputDown)
                                   .MX_METHOD(InputHit)
                                   .MX_METHOD(InputHitEx)
                                   .MX_METHOD(GotAnyInput);
  return type;
}

void TJoystick::Flush() {
  // The largest step a signed difference can hold. Flushed at 1000, Since gives -2147483647 at
  // that moment, so an input that InputHit later marks as down does not start repeating in
  // InputHitEx at once.
  const uint32_t later = Millisecs() + 0x7FFFFFFFu;
  for (int32_t t = 1; t <= JOY_LAST_THING; ++t) {
    // Drains the pending button hit. It also writes ThingWasDown, so the final state has to be set
    // after it.
    InputHit(t);
    ThingTime[t] = static_cast<int32_t>(later);
    ThingWasDown[t] = ThingIsDown(t) ? JOY_IGNORED : JOY_UP;
  }
}

// The wanted identity is kept even when no device matches and port becomes -1; Check searches for
// it later.
int32_t TJoystick::Detect(const std::string& name, int32_t buttonCaps, int32_t axisCaps) {
  Name = name;
  ButtonCaps = buttonCaps;
  AxisCaps = axisCaps;
  port = FindJoystick(name, buttonCaps, axisCaps);
  NumJoys = JoyCount();
  return port;
}

// The reverse of Detect: the identity is taken from the device at this index.
void TJoystick::SetPort(int32_t index) {
  port = index;
  NumJoys = JoyCount();
  Name = JoyName(index);
  ButtonCaps = JoyButtonCaps(index);
  AxisCaps = JoyAxisCaps(index);
}

int32_t TJoystick::IsOK() { return Check() == 0 ? 1 : 0; }

int32_t TJoystick::Check() {
  const int32_t oldPort = port;
  // Hits that arrive while no device is bound are thrown away.
  if (oldPort == -1) FlushJoy();
  if (JoyCount() == 0) {
    port = -1;
    return 1;
  }
  // The port number alone proves nothing, since another device may have taken it after a replug.
  if (port >= 0 && port < JoyCount() && SameDevice(port, Name, ButtonCaps, AxisCaps)) return 0;
  // Assigned before the GotAnyInput call below, because InputHit returns 0 without draining
  // anything while port is negative.
  port = FindJoystick(Name, ButtonCaps, AxisCaps);
  if (port == -1) return 1;
  if (port != oldPort) {
    // Whatever was pressed before the device came back must not count.
    if (oldPort == -1) GotAnyInput();
    SetPort(port);
  }
  return 0;
}

int32_t TJoystick::ThingIsDown(int32_t thing) {
  if (port < 0 || !IsThing(thing)) return 0;
  if (thing <= JOY_AXIS_THINGS) {
    // Thing 4 gives (4 - 1) / 2 = axis 1, and being even it means the negative direction. A value
    // exactly at the dead zone does not count.
    const int axis = (thing - 1) / 2;
    if ((AxisCaps & AxisCapBit(axis)) == 0) return 0;
    const float v = JoyAxis(axis, port);
    return thing % 2 == 1 ? v > Deadzone : v < -Deadzone;
  }
  if (thing < JOY_FIRST_BUTTON_THING) {
    if ((AxisCaps & JOY_CAP_HAT) == 0) return 0;
    const float h = JoyHat(port);
    // Each direction covers 135 degrees, so a diagonal turns on both neighbours.
    switch (thing - JOY_FIRST_HAT_THING) {
      // Up spans the wrap from 1 to 0, hence two ranges. At 0.125 both this case and the next are
      // true; a negative value turns on no direction.
      case 0: return (h >= 0 && h < 0.1875f) || h > 0.8125f;
      case 1: return h >= 0.0625f && h < 0.4375f;
      case 2: return h >= 0.3125f && h < 0.6875f;
      default: return h >= 0.5625f && h < 0.9375f;
    }
  }
  const int button = thing - JOY_FIRST_BUTTON_THING;
  return (ButtonCaps >> button & 1) != 0 && JoyDown(button, port);
}

int32_t TJoystick::InputDown(int32_t thing) {
  if (!IsThing(thing)) return 0;
  if (!ThingIsDown(thing)) {
    ThingWasDown[thing] = JOY_UP;
    return 0;
  }
  // An ignored input stays ignored until the branch above sees it released.
  if (ThingWasDown[thing] == JOY_IGNORED) return 0;
  ThingWasDown[thing] = JOY_DOWN;
  return 1;
}

int32_t TJoystick::InputHit(int32_t thing) {
  if (port < 0 || !IsThing(thing)) return 0;
  if (thing < JOY_FIRST_BUTTON_THING) {
    // Read first, because InputDown overwrites it. Axes and hats have no hit counter, so the
    // change from up to down is the hit.
    const uint8_t before = ThingWasDown[thing];
    return InputDown(thing) == 1 && before == JOY_UP;
  }
  const int button = thing - JOY_FIRST_BUTTON_THING;
  if ((ButtonCaps >> button & 1) == 0) return 0;
  // Called only to keep ThingWasDown current. The hit comes from JoyHit, which also counts a press
  // that is already over.
  InputDown(thing);
  return JoyHit(button, port) > 0;
}

int32_t TJoystick::InputHitEx(int32_t thing) {
  if (!IsThing(thing)) return 0;
  int32_t v = ThingIsDown(thing);
  if (ThingWasDown[thing] == JOY_IGNORED) {
    if (v == 0) ThingWasDown[thing] = JOY_UP;
    v = 0;
  } else {
    // Must run before InputHit, which would mark the input as down without setting ThingTime. For
    // axes and hats it also keeps InputHit from reporting the same press again.
    v = UpdateRepeatState(v, ThingWasDown[thing], ThingTime[thing]);
  }
  // A button pressed and released between two queries still counts.
  if (InputHit(thing) == 1) v = 1;
  return v;
}

// Goes through all things so that each pending hit is consumed. When several were hit, the highest
// number is returned.
int32_t TJoystick::GotAnyInput() {
  int32_t hit = JOY_THING_NONE;
  for (int32_t t = 1; t <= JOY_LAST_THING; ++t)
    if (InputHit(t)) hit = t;
  return hit;
}

// Of several identical devices the one with the lowest port is taken.
int32_t FindJoystick(const std::string& name, int32_t buttonCaps, int32_t axisCaps) {
  for (int port = 0; port < JoyCount(); ++port)
    if (SameDevice(port, name, buttonCaps, axisCaps)) return port;
  return -1;
}

std::vector<std::string> BuildThingNames() {
  // The position in the list is the thing number, so these 25 names need JOY_FIRST_BUTTON_THING to
  // be 25.
  std::vector<std::string> names = {"None",   "X+",     "X-",      "Y+",    "Y-",        "Z+",       "Z-",
                                    "R+",     "R-",     "U+",      "U-",    "V+",        "V-",       "Yaw+",
                                    "Yaw-",   "Pitch+", "Pitch-",  "Roll+", "Roll-",     "Wheel+",   "Wheel-",
                                    "Hat Up", "Hat Right", "Hat Down", "Hat Left"};
  for (int thing = JOY_FIRST_BUTTON_THING; thing <= JOY_LAST_THING; ++thing)
    names.push_back("Button " + std::to_string(thing - JOY_FIRST_BUTTON_THING + 1));
  return names;
}

int32_t UpdateRepeatState(int32_t v, uint8_t& state, int32_t& time) {
  if (v == 0) {
    state = JOY_UP;
    return 0;
  }
  const uint32_t now = Millisecs();
  if (state == JOY_UP) {
    state = JOY_DOWN;
    time = static_cast<int32_t>(now);
    return 1;
  }
  if (Since(now, time) < static_cast<int32_t>(JOY_REPEAT_DELAY)) return 0;
  // Backdated so that the next repeat comes after the rate instead of the full delay. With a delay
  // of 500 and a rate of 100, a press at 1000 repeats at 1500, sets the time to 1100 and repeats
  // again at 1600.
  time = static_cast<int32_t>(now + JOY_REPEAT_RATE - JOY_REPEAT_DELAY);
  return 1;
}

void InitJoystickUnit() {
  if (!OpenJoysticks()) StdErr("WARNING: joysticks are not available\n");
  // Created even when the joysticks could not be opened, so callers need no null check after this.
  Joystick = New<TJoystick>();
}

}  // namespace mx
