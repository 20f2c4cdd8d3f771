#pragma once
// OpenGL 3.3 through SDL2: drawing goes to a framebuffer object that Present copies to the
// window, so the frame outlives the swap.
#include <memory>

#include "platform/graphics/backend.h"

namespace mx {

std::unique_ptr<TGraphicsBackend> MakeGLBackend();

}  // namespace mx
