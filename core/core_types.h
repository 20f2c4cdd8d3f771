#pragma once
// Registers the run-time types of the core library, in declaration order (see type_id.h).
namespace mx {

void RegisterCoreTypes();

}  // namespace mx
