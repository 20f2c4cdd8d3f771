#include "world/world_names.h"

namespace mx {

bool IsPlainFileName(std::string_view name) {
  // "/" and "\" separate folders; a zero byte would end the path early in the operating system.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace mx
