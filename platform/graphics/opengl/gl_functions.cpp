/*
 * Looks up each listed entry point by name through SDL, and goes through the whole list even after
 * one is missing.
 */
#include "platform/graphics/opengl/gl_functions.h"

#include <SDL2/SDL.h>

namespace mx {

bool TGLFunctions::Load() {
  bool ok = true;
#define MX_GL_LOAD(type, name)                                                 \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));            \
  ok = ok && name != nullptr;
  MX_GL_FUNCTIONS(MX_GL_LOAD)
#undef MX_GL_LOAD
  return ok;
}

}  // namespace mx
