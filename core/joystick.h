#pragma once
// Joystick axes, hat and buttons as 40 numbered on/off inputs ("things"), so that a binding is
// one small number like a key code.
#include <string>
#include <vector>

namespace mx {

// Things: 0 none, 1-20 axis directions (X, Y, Z, R, U, V, yaw, pitch, roll, wheel; each + then
// -), 21-24 hat up, right, down, left, 25-40 buttons 0-15.
constexpr int JOY_THING_COUNT = 41;
constexpr int JOY_FIRST_HAT_THING = 21;
constexpr int JOY_FIRST_BUTTON_THING = 25;
constexpr int JOY_LAST_THING = 40;

// A fresh table of JOY_THING_COUNT names, indexed by thing.
std::vector<std::string> BuildThingNames();

}  // namespace mx
