#pragma once
// Files built into the program (small pictures the engine draws itself), registered at start-up
// and opened like any other file by the name "incbin::" followed by the registered name.
#include <memory>
#include <string>
#include <string_view>

#include "platform/stream.h"

namespace mx {

constexpr std::string_view BUILTIN_FILE_PREFIX = "incbin::";

// Registers (or replaces) the bytes of a built-in file, "incbin/colpics.png" say.
void RegisterBuiltinFile(const std::string& name, std::string bytes);
// The bytes of a registered file, none when the name is unknown.
std::shared_ptr<const std::string> FindBuiltinFile(std::string_view name);
// A read-only stream on a path "incbin::<name>"; none for any other path or an unknown name.
Ref<TStream> OpenBuiltinFile(std::string_view path);

}  // namespace mx
