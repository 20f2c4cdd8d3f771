#pragma once
namespace mx {

// The type tables of the world library, in declaration order; called at start-up.
void RegisterWorldTypes();

}  // namespace mx
