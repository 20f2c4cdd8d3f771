#pragma once
// The titled menu of the editors and the text viewer, driven by the cursor keys or the mouse.
#include <cstdint>
#include <string>
#include <vector>

namespace mx {

// The index of the chosen option; -1 for Escape or a menu without options.
int32_t ShowChoiceMenu(const std::string& title, const std::vector<std::string>& options);

}  // namespace mx
