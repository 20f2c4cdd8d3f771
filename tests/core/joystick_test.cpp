#include "core/joystick.h"

#include <gtest/gtest.h>

namespace mx {
namespace {

TEST(JoystickThingNames, EveryThingIsNamed) {
  const std::vector<std::string> expected = {
      "None",      "X+",        "X-",        "Y+",        "Y-",        "Z+",        "Z-",
      "R+",        "R-",        "U+",        "U-",        "V+",        "V-",        "Yaw+",
      "Yaw-",      "Pitch+",    "Pitch-",    "Roll+",     "Roll-",     "Wheel+",    "Wheel-",
      "Hat Up",    "Hat Right", "Hat Down",  "Hat Left",  "Button 1",  "Button 2",  "Button 3",
      "Button 4",  "Button 5",  "Button 6",  "Button 7",  "Button 8",  "Button 9",  "Button 10",
      "Button 11", "Button 12", "Button 13", "Button 14", "Button 15", "Button 16"};
  EXPECT_EQ(BuildThingNames(), expected);
}

}  // namespace
}  // namespace mx
