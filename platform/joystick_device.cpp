/*
 * Keeps a list of joysticks and answers queries from it. OpenJoysticks and device-added events
 * append real devices, PlugTestJoystick appends ones without hardware, and HandleJoystickEvent
 * updates both kinds alike. Events find a device by its instance id, whereas the query functions
 * use the port, which is its place in the list. Queries read the stored state and do not ask SDL,
 * so they change as events are handled.
 */
#include "platform/joystick_device.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/input.h"
#include "platform/text.h"

namespace mx {

namespace {

struct TJoystickCloser {
  // Once the subsystem is shut down SDL has closed its devices itself.
  void operator()(SDL_Joystick* j) const {
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(j);
  }
};

// The handle makes a device movable but not copyable; erasing it from the list closes the
// joystick.
struct TJoyDevice {
  SDL_JoystickID Id = -1;
  std::unique_ptr<SDL_Joystick, TJoystickCloser> Handle;  // empty for a test device
  std::string Name;
  int32_t ButtonCaps = 0;
  int32_t AxisCaps = 0;
  // Bit i is set while button i is down.
  uint32_t Held = 0;
  std::array<int, JOY_MAX_BUTTONS> Hits{};
  std::array<float, JOY_AXIS_COUNT> Axes{};
  Uint8 Hat = SDL_HAT_CENTERED;
};

// Adding or removing a device can move the others in memory, so pointers from DeviceById and
// DeviceAt must not be kept across either.
std::vector<TJoyDevice>& Devices() {
  static std::vector<TJoyDevice> devices;
  return devices;
}

// Test devices take ids below -1, which SDL never hands out.
SDL_JoystickID g_NextTestId = -2;

TJoyDevice* DeviceById(SDL_JoystickID id) {
  for (auto& d : Devices())
    if (d.Id == id) return &d;
  return nullptr;
}

// Ports close up when a device goes: with ports 0, 1 and 2 in use, removing 1 turns the former 2
// into 1.
TJoyDevice* DeviceAt(int port) {
  auto& devices = Devices();
  return port >= 0 && port < static_cast<int>(devices.size()) ? &devices[port] : nullptr;
}

// The low end of a signed 16-bit axis is exactly -1 and a quarter push is exactly 0.25.
float AxisValue(Sint16 raw) { return static_cast<float>(raw) / 32768.0f; }

TJoyDevice MakeDevice(SDL_JoystickID id, std::string name, int buttons, int axes, int hats) {
  TJoyDevice d;
  d.Id = id;
  d.Name = std::move(name);
  int n = std::clamp(buttons, 0, JOY_MAX_BUTTONS);
  // Ten buttons give (1 << 10) - 1 = 0x3FF. The full 32 need their own case, as shifting a 32-bit
  // value by 32 is undefined.
  d.ButtonCaps = static_cast<int32_t>(n == JOY_MAX_BUTTONS ? 0xFFFFFFFFu : (1u << n) - 1u);
  // Axes 0 to 8 take the bit of their number. The wheel is axis 9, whose bit belongs to the hat,
  // so it gets 0x400: two axes and a hat give 0x203.
  for (int i = 0; i < std::min(axes, static_cast<int>(JOY_AXIS_COUNT)); ++i)
    d.AxisCaps |= i == JOY_WHEEL ? JOY_CAP_WHEEL : (1 << i);
  if (hats > 0) d.AxisCaps |= JOY_CAP_HAT;
  return d;
}

// Takes SDL's device index, which is good for opening only; from then on the instance id
// identifies the device.
void OpenDevice(int index) {
  SDL_Joystick* j = SDL_JoystickOpen(index);
  if (!j) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(j);
  // A device seen at start comes again in its added event; opening it twice only counts up.
  if (DeviceById(id)) {
    SDL_JoystickClose(j);
    return;
  }
  const char* name = SDL_JoystickName(j);
  TJoyDevice d = MakeDevice(id, Utf8ToLatin1(name ? name : ""), SDL_JoystickNumButtons(j),
                            SDL_JoystickNumAxes(j), SDL_JoystickNumHats(j));
  // From here the record owns the joystick and closes it when destroyed.
  d.Handle.reset(j);
  // Reads the present state, since events report changes alone. A button already held shows in
  // JoyDown but does not count as a hit.
  for (int i = 0; i < std::min(SDL_JoystickNumAxes(j), static_cast<int>(JOY_AXIS_COUNT)); ++i)
    d.Axes[i] = AxisValue(SDL_JoystickGetAxis(j, i));
  for (int i = 0; i < std::min(SDL_JoystickNumButtons(j), JOY_MAX_BUTTONS); ++i)
    if (SDL_JoystickGetButton(j, i)) d.Held |= 1u << i;
  if (SDL_JoystickNumHats(j) > 0) d.Hat = SDL_JoystickGetHat(j, 0);
  Devices().push_back(std::move(d));
}

void SetButton(TJoyDevice& d, int button, bool down) {
  // Guards both the array and the shifts, which are defined for 0 to 31.
  if (button < 0 || button >= JOY_MAX_BUTTONS) return;
  if (down) {
    if (d.Hits[button] < 0x7FFFFFFF) ++d.Hits[button];
    d.Held |= 1u << button;
  } else {
    d.Held &= ~(1u << button);
  }
}

}  // namespace

void HandleJoystickEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_JOYDEVICEADDED:
      // In this event "which" is a device index; in the others it is an instance id.
      OpenDevice(event.jdevice.which);
      return;
    case SDL_JOYDEVICEREMOVED: {
      auto& devices = Devices();
      std::erase_if(devices, [&](const TJoyDevice& d) { return d.Id == event.jdevice.which; });
      return;
    }
    case SDL_JOYAXISMOTION:
      if (auto* d = DeviceById(event.jaxis.which); d && event.jaxis.axis < JOY_AXIS_COUNT)
        d->Axes[event.jaxis.axis] = AxisValue(event.jaxis.value);
      return;
    case SDL_JOYHATMOTION:
      // One hat is kept per device; further hats are ignored.
      if (auto* d = DeviceById(event.jhat.which); d && event.jhat.hat == 0) d->Hat = event.jhat.value;
      return;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      if (auto* d = DeviceById(event.jbutton.which)) SetButton(*d, event.jbutton.button, event.type == SDL_JOYBUTTONDOWN);
      return;
    default:
      return;
  }
}

bool OpenJoysticks() {
  // The handler has to be on the pump before joystick events arrive.
  InitInput();
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) {
    // Pads keep working while another window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
  }
  // Calling again is harmless, as OpenDevice drops devices already listed.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenDevice(i);
  return true;
}

int PlugTestJoystick(const std::string& name, int buttons, int axes, int hats) {
  InitInput();
  // The first test device gets -2, the next -3. SDL's joystick subsystem need not be running.
  SDL_JoystickID id = g_NextTestId--;
  Devices().push_back(MakeDevice(id, name, buttons, axes, hats));
  return id;
}

int JoyCount() { return static_cast<int>(Devices().size()); }

std::string JoyName(int port) {
  const auto* d = DeviceAt(port);
  return d ? d->Name : std::string();
}

int32_t JoyButtonCaps(int port) {
  const auto* d = DeviceAt(port);
  return d ? d->ButtonCaps : 0;
}

int32_t JoyAxisCaps(int port) {
  const auto* d = DeviceAt(port);
  return d ? d->AxisCaps : 0;
}

bool JoyDown(int button, int port) {
  const auto* d = DeviceAt(port);
  // The range test comes before the shift, and the shift binds tighter than the &.
  return d && button >= 0 && button < JOY_MAX_BUTTONS && (d->Held >> button & 1u) != 0;
}

int JoyHit(int button, int port) {
  auto* d = DeviceAt(port);
  if (!d || button < 0 || button >= JOY_MAX_BUTTONS) return 0;
  return std::exchange(d->Hits[button], 0);
}

float JoyAxis(int axis, int port) {
  const auto* d = DeviceAt(port);
  return d && axis >= 0 && axis < JOY_AXIS_COUNT ? d->Axes[axis] : 0.0f;
}

float JoyHat(int port) {
  const auto* d = DeviceAt(port);
  if (!d) return -1.0f;
  switch (d->Hat) {
    case SDL_HAT_UP: return 0.0f;
    case SDL_HAT_RIGHTUP: return 0.125f;
    case SDL_HAT_RIGHT: return 0.25f;
    case SDL_HAT_RIGHTDOWN: return 0.375f;
    case SDL_HAT_DOWN: return 0.5f;
    case SDL_HAT_LEFTDOWN: return 0.625f;
    case SDL_HAT_LEFT: return 0.75f;
    case SDL_HAT_LEFTUP: return 0.875f;
    default: return -1.0f;  // centred, or opposite directions at once
  }
}

// Any negative port means all devices, and a port without a device matches none. Held buttons,
// axes and hats are left alone.
void FlushJoy(int port) {
  auto& devices = Devices();
  for (int i = 0; i < static_cast<int>(devices.size()); ++i)
    if (port < 0 || port == i) devices[i].Hits.fill(0);
}

}  // namespace mx
