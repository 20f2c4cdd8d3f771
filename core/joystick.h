#pragma once
// Joystick axes, hat and buttons as 40 numbered on/off inputs ("things"), so that a binding is
// one small number like a key code. The joystick stays bound to its device by name and
// capabilities and finds it again after it was unplugged.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/object.h"

namespace mx {

// The numbers bindings store: 0 none, 1-20 axis directions (X, Y, Z, R, U, V, yaw, pitch, roll,
// wheel; each + then -), 21-24 hat up, right, down, left, 25-40 buttons 0-15.
enum JoystickThing : int32_t {
  JOY_THING_NONE = 0,
  JOY_FIRST_HAT_THING = 21,
  JOY_FIRST_BUTTON_THING = 25,
  JOY_LAST_THING = 40,
};
constexpr int JOY_THING_COUNT = JOY_LAST_THING + 1;
// A held input repeats first after the delay, then at the rate (milliseconds).
constexpr uint32_t JOY_REPEAT_DELAY = 250;
constexpr uint32_t JOY_REPEAT_RATE = 50;

// Thing states.
constexpr uint8_t JOY_UP = 0;
constexpr uint8_t JOY_DOWN = 1;
constexpr uint8_t JOY_IGNORED = 2;  // held through a flush; counts again once released

class TJoystick : public TObject {
  MX_TYPE(TJoystick, TObject)
public:
  int32_t NumJoys = 0;
  std::string Name;
  int32_t ButtonCaps = 0;
  int32_t AxisCaps = 0;
  int32_t port = 0;
  float Deadzone = 0.25f;
  std::vector<uint8_t> ThingWasDown = std::vector<uint8_t>(JOY_THING_COUNT);
  std::vector<int32_t> ThingTime = std::vector<int32_t>(JOY_THING_COUNT);

  // Forgets pending input: inputs held now count neither as down nor as hit until released.
  void Flush();
  // Binds the device with this name and these masks; the port found, or -1.
  int32_t Detect(const std::string& name, int32_t buttonCaps, int32_t axisCaps);
  // Binds whatever device is at the port.
  void SetPort(int32_t index);
  int32_t IsOK();
  // 0 while a usable device is bound, finding it again at another port if need be; else 1.
  int32_t Check();
  int32_t ThingIsDown(int32_t thing);
  int32_t InputDown(int32_t thing);
  // A new press.
  int32_t InputHit(int32_t thing);
  // A new press, or a held input's auto-repeat, for menus.
  int32_t InputHitEx(int32_t thing);
  // Asks every thing for a hit (consuming them all); the highest thing hit, or 0.
  int32_t GotAnyInput();
};

// The first port whose device has this name (blanks at either end do not count: pads report
// trailing blanks that the settings file drops) and exactly these masks, or -1.
int32_t FindJoystick(const std::string& name, int32_t buttonCaps, int32_t axisCaps);
// A fresh table of JOY_THING_COUNT names, indexed by thing.
std::vector<std::string> BuildThingNames();
// Auto-repeat of one input: v is whether it is held; returns whether it fires now.
int32_t UpdateRepeatState(int32_t v, uint8_t& state, int32_t& time);

extern Ref<TJoystick> Joystick;

// Starts the joystick devices and creates the global joystick.
void InitJoystickUnit();

}  // namespace mx
