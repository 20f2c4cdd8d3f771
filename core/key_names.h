#pragma once
// The names menus show for the 256 key codes; the keys beside the letters are named as on a
// German keyboard.
#include <string>
#include <vector>

namespace mx {

constexpr int KEY_CODE_COUNT = 256;

// A fresh table of KEY_CODE_COUNT Latin-1 names, indexed by key code; codes without a name of
// their own read "KEY_" and the code.
std::vector<std::string> BuildKeyNames();

}  // namespace mx
