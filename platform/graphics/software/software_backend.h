#pragma once
// The pure-software back-end: an in-memory frame shown through the window's surface.
#include <memory>

#include "platform/graphics/backend.h"

namespace mx {

std::unique_ptr<TGraphicsBackend> MakeSoftwareBackend();

}  // namespace mx
