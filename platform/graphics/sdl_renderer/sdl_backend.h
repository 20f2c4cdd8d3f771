#pragma once
// SDL_Renderer (Direct3D 9 on Windows, GL or software elsewhere): drawing goes to a target
// texture that Present copies to the window, so the frame outlives the swap.
#include <memory>

#include "platform/graphics/backend.h"

namespace mx {

std::unique_ptr<TGraphicsBackend> MakeSDLRendererBackend();

}  // namespace mx
