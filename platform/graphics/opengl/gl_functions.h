/*
 * Lists the needed GL functions once and makes both the pointer fields and their loading out of
 * that list. TGLFunctions expands it into one pointer per entry, and Load expands it again to fill
 * them. Load must run with a context current and must succeed before a pointer is called.
 * Functions of GL 1.1 are not listed, since they are linked and called directly.
 */
#pragma once
// The GL entry points beyond 1.1, fetched from the context once it exists.
#include <GL/gl.h>
#include <GL/glext.h>

namespace mx {

// Each entry gives the pointer type and the GL name without its "gl": GenBuffers becomes a field
// of that name and is looked up as "glGenBuffers". A new function needs only a new entry, with a
// backslash on every line but the last.
#define MX_GL_FUNCTIONS(X)                                           \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                           \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                 \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                 \
  X(PFNGLBUFFERDATAPROC, BufferData)                                 \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                           \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                       \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                       \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                 \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)       \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)               \
  X(PFNGLCREATESHADERPROC, CreateShader)                             \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                             \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                           \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                               \
  X(PFNGLDELETESHADERPROC, DeleteShader)                             \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                           \
  X(PFNGLATTACHSHADERPROC, AttachShader)                             \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                 \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                               \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                             \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                 \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                 \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                   \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                   \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                       \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                       \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)             \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)         \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                 \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)

// The pointers are null until Load, and after a failed Load some may still be null, so the GL
// back-end gives up opening then.
struct TGLFunctions {
#define MX_GL_FIELD(type, name) type name = nullptr;
  MX_GL_FUNCTIONS(MX_GL_FIELD)
#undef MX_GL_FIELD
  // False when the current context lacks one of them.
  bool Load();
};

}  // namespace mx
