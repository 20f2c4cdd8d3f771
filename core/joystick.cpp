#include "core/joystick.h"

namespace mx {

std::vector<std::string> BuildThingNames() {
  std::vector<std::string> names = {"None",   "X+",     "X-",      "Y+",    "Y-",        "Z+",       "Z-",
                                    "R+",     "R-",     "U+",      "U-",    "V+",        "V-",       "Yaw+",
                                    "Yaw-",   "Pitch+", "Pitch-",  "Roll+", "Roll-",     "Wheel+",   "Wheel-",
                                    "Hat Up", "Hat Right", "Hat Down", "Hat Left"};
  for (int thing = JOY_FIRST_BUTTON_THING; thing <= JOY_LAST_THING; ++thing)
    names.push_back("Button " + std::to_string(thing - JOY_FIRST_BUTTON_THING + 1));
  return names;
}

}  // namespace mx
