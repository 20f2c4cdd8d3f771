#pragma once
// Names that data files give for other files (a level's tileset, a tileset's picture).
#include <string_view>

namespace mx {

// True for a bare file name: no folder part that could lead the path it is put into out of
// its folder.
bool IsPlainFileName(std::string_view name);

}  // namespace mx
