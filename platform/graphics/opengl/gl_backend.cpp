/*
 * Draws textured quads with OpenGL into a frame texture and copies that to the window in Present.
 * FillRects and DrawFrame both end in _AddQuad, which collects vertices as long as texture, blend
 * and clip stay the same; _Flush sends them to GL. Whatever reads or overwrites the frame (Clear,
 * Present, Grab) flushes first, so the order of drawing is kept. Image frames are packed into
 * atlas textures that are cached on the image and rebuilt by _TexturesOf. Blend and scissor are
 * remembered here to skip repeated GL calls, so they must be changed only through their setters.
 */
#include "platform/graphics/opengl/gl_backend.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/graphics/atlas.h"
#include "platform/graphics/blend_math.h"
#include "platform/graphics/opengl/gl_functions.h"

namespace mx {

namespace {

// Turns pixel positions into GL's -1 to 1 range. On a 640 by 480 screen (320, 0) becomes (0, -1),
// the lowest GL row, so the frame is stored with its top row first and only Present has to turn it
// over.
const char* const VERTEX_SHADER = R"(#version 330 core
uniform vec2 Screen;
in vec2 Position;
in vec2 TexCoord;
in vec4 Color;
out vec2 vTexCoord;
out vec4 vColor;
void main() {
  gl_Position = vec4(Position / Screen * 2.0 - 1.0, 0.0, 1.0);
  vTexCoord = TexCoord;
  vColor = Color;
}
)";

// The alpha test of mask blending looks at the alpha as it would be stored, so it decides
// exactly as the software back-end does.
const char* const FRAGMENT_SHADER = R"(#version 330 core
uniform sampler2D Texture;
uniform int Mask;
in vec2 vTexCoord;
in vec4 vColor;
out vec4 Result;
void main() {
  vec4 c = texture(Texture, vTexCoord) * vColor;
  if (Mask != 0 && floor(c.a * 255.0 + 0.5) < 128.0) discard;
  Result = c;
}
)";

// The attribute pointers in _MakeBuffers describe this layout, so a change of field types or
// counts must be made there too.
struct TVertex {
  float X, Y, U, V;
  uint8_t R, G, B, A;
};

constexpr int MAX_QUADS = 16384;  // four vertices each still fit 16-bit indices
constexpr int MAX_PAGE_SIDE = 4096;

struct TGLPage {
  GLuint Texture = 0;
  int Width = 0, Height = 0;
};

// An image's atlas pages as textures of the back-end that made them.
class TGLImageData : public TObject {
public:
  ~TGLImageData() override {
    // Once the back-end has gone, its context has taken the textures with it, and the same numbers
    // may by now name textures of a newer context.
    if (!BackendAlive(Serial)) return;
    for (const auto& p : Pages) glDeleteTextures(1, &p.Texture);
  }
  uint32_t Serial = 0, Version = 0;
  bool Filtered = false;
  std::vector<TGLPage> Pages;
  std::vector<TAtlasSlot> Slots;
};

// Leaves the new texture bound. That does no harm to a waiting batch, because _Flush binds its own
// texture before it draws. Null pixels only reserve the storage, whose contents are then
// undefined.
GLuint MakeTexture(int width, int height, const void* pixels, bool filtered) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // The smaller-size filter has to be one without mipmaps: none are uploaded, and GL's default
  // filter would leave the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return t;
}

class TGLBackend : public TGraphicsBackend {
public:
  ~TGLBackend() override {
    // Also runs after an Open that failed halfway. The buffers, frame and program are tested for 0
    // because the functions that delete them may not have been loaded; glDeleteTextures ignores 0
    // by itself.
    if (_Context) {
      _Batch = nullptr;
      if (_Frame) _GL.DeleteFramebuffers(1, &_Frame);
      glDeleteTextures(1, &_FrameTexture);
      glDeleteTextures(1, &_White);
      if (_Vbo) _GL.DeleteBuffers(1, &_Vbo);
      if (_Ebo) _GL.DeleteBuffers(1, &_Ebo);
      if (_Vao) _GL.DeleteVertexArrays(1, &_Vao);
      if (_Program) _GL.DeleteProgram(_Program);
      // The context goes before the window it was made for.
      SDL_GL_DeleteContext(_Context);
    }
    if (_Window) SDL_DestroyWindow(_Window);
  }

  bool Open(const TWindowSpec& spec) override {
    // One more hold on the GL library than the windows have, so that closing a mode does
    // not unload the driver only to load it again for the next.
    if (!SDL_GL_GetProcAddress("glGetString") && SDL_GL_LoadLibrary(nullptr) != 0) return false;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    _Window = CreateModeWindow(spec, SDL_WINDOW_OPENGL);
    if (!_Window) return false;
    _Context = SDL_GL_CreateContext(_Window);
    // The order matters: the entry points can be looked up only once the context is current.
    if (!_Context || SDL_GL_MakeCurrent(_Window, _Context) != 0 || !_GL.Load()) return false;
    _Width = spec.Width;
    _Height = spec.Height;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    _MaxPageSide = std::min<int>(maxSide, MAX_PAGE_SIDE);
    // The program comes first, since _MakeFrame sets a blend mode and with it a uniform of the
    // program in use. Any GL error left over from these steps also counts as failure.
    return _MakeProgram() && _MakeBuffers() && _MakeFrame() && glGetError() == GL_NO_ERROR;
  }

  SDL_Window* Window() const override { return _Window; }

  void Clear(const TRectI& area, uint32_t rgb) override {
    // Quads still waiting were drawn before this clear, so they must reach the frame first. The
    // scissor then keeps glClear inside the area.
    _Flush();
    _SetScissor(area);
    glClearColor(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  void FillRects(const TRectI* rects, int count, const TPaint& paint) override {
    for (int i = 0; i < count; ++i) {
      const TRectI& r = rects[i];
      const auto x0 = static_cast<float>(r.X), y0 = static_cast<float>(r.Y);
      // The far edges are exclusive: X 10 with W 5 spans 10 to 15 and fills pixels 10 to 14.
      const auto x1 = static_cast<float>(r.X + r.W), y1 = static_cast<float>(r.Y + r.H);
      const TPointF quad[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      // Samples the middle of the 1 by 1 white texture, so the shader's product is just the paint
      // colour and rectangles need no shader of their own.
      _AddQuad(nullptr, _White, quad, 0.5f, 0.5f, 0.5f, 0.5f, paint);
    }
  }

  void DrawFrame(const TImage& image, int frame, const TPointF quad[4], const TPaint& paint) override {
    Ref<TGLImageData> data = _TexturesOf(image);
    if (frame < 0 || frame >= static_cast<int>(data->Slots.size())) return;
    const TAtlasSlot& slot = data->Slots[frame];
    // A negative page marks a frame without pixels in the atlas; there is nothing to draw.
    if (slot.Page < 0) return;
    const TGLPage& page = data->Pages[slot.Page];
    // Texture coordinates are fractions of the page: a slot at X 64, 32 wide, on a page 256 wide
    // runs from 0.25 to 0.375.
    const float u0 = static_cast<float>(slot.X) / page.Width, u1 = static_cast<float>(slot.X + slot.W) / page.Width;
    const float v0 = static_cast<float>(slot.Y) / page.Height, v1 = static_cast<float>(slot.Y + slot.H) / page.Height;
    _AddQuad(data, page.Texture, quad, u0, v0, u1, v1, paint);
  }

  void Present(bool vsync) override {
    _Flush();
    // A blit is clipped by the scissor, so the last clip would cut the picture. Only the test is
    // switched off; the rectangle stays, and _Scissor remains true.
    glDisable(GL_SCISSOR_TEST);
    // Only the draw side moves to the window; the frame stays bound for reading and is the source
    // of the blit.
    _GL.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_Window, &w, &h);
    // Frame row 0 is the top of the screen; the window's GL rows count from the bottom.
    _GL.BlitFramebuffer(0, 0, _Width, _Height, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    const int interval = vsync ? 1 : 0;
    // The interval is stored only when SDL accepts it, so a refused one is tried again at the next
    // Present.
    if (interval != _SwapInterval && SDL_GL_SetSwapInterval(interval) == 0) _SwapInterval = interval;
    SDL_GL_SwapWindow(_Window);
    _GL.BindFramebuffer(GL_FRAMEBUFFER, _Frame);
    glEnable(GL_SCISSOR_TEST);
  }

  Ref<TPixmap> Grab(const TRectI& area) override {
    // Brings waiting quads into the picture before it is read. Rows need no turning, since the
    // frame's first GL row is already the top. The area must lie inside the frame, as GL leaves
    // pixels beyond it undefined.
    _Flush();
    auto out = TPixmap::Create(area.W, area.H);
    if (!out) return nullptr;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(area.X, area.Y, area.W, area.H, GL_RGBA, GL_UNSIGNED_BYTE, out->Pixels());
    for (int y = 0; y < area.H; ++y) {
      uint8_t* p = out->PixelPtr(0, y);
      for (int x = 0; x < area.W; ++x) p[x * 4 + 3] = 255;
    }
    return out;
  }

private:
  bool _MakeProgram() {
    const GLuint vs = _Compile(GL_VERTEX_SHADER, VERTEX_SHADER), fs = _Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    if (!vs || !fs) return false;
    _Program = _GL.CreateProgram();
    _GL.AttachShader(_Program, vs);
    _GL.AttachShader(_Program, fs);
    // Locations take effect at linking, so they are bound before it; the numbers match the
    // attribute pointers in _MakeBuffers.
    _GL.BindAttribLocation(_Program, 0, "Position");
    _GL.BindAttribLocation(_Program, 1, "TexCoord");
    _GL.BindAttribLocation(_Program, 2, "Color");
    _GL.LinkProgram(_Program);
    _GL.DeleteShader(vs);
    _GL.DeleteShader(fs);
    GLint linked = 0;
    _GL.GetProgramiv(_Program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    _GL.UseProgram(_Program);
    _GL.Uniform2f(_GL.GetUniformLocation(_Program, "Screen"), static_cast<float>(_Width), static_cast<float>(_Height));
    // Unit 0 is active by default and is never changed here, so a plain glBindTexture is enough to
    // choose the texture.
    _GL.Uniform1i(_GL.GetUniformLocation(_Program, "Texture"), 0);
    _MaskLocation = _GL.GetUniformLocation(_Program, "Mask");
    return true;
  }

  GLuint _Compile(GLenum kind, const char* source) {
    const GLuint s = _GL.CreateShader(kind);
    _GL.ShaderSource(s, 1, &source, nullptr);
    _GL.CompileShader(s);
    GLint compiled = 0;
    _GL.GetShaderiv(s, GL_COMPILE_STATUS, &compiled);
    if (compiled) return s;
    _GL.DeleteShader(s);
    return 0;
  }

  bool _MakeBuffers() {
    _GL.GenVertexArrays(1, &_Vao);
    // The vertex array and both buffers stay bound from here on, which is why _Flush only uploads
    // data and draws.
    _GL.BindVertexArray(_Vao);
    _GL.GenBuffers(1, &_Vbo);
    _GL.BindBuffer(GL_ARRAY_BUFFER, _Vbo);
    _GL.GenBuffers(1, &_Ebo);
    _GL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _Ebo);
    std::vector<uint16_t> indices;
    indices.reserve(MAX_QUADS * 6);
    // Two triangles share the corners 0 and 2 of each quad. The last quad, 16383, uses vertices
    // 65532 to 65535, the highest a 16-bit index can name.
    for (int q = 0; q < MAX_QUADS; ++q)
      for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(q * 4 + k));
    _GL.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                   GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(TVertex));
    _GL.EnableVertexAttribArray(0);
    _GL.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TVertex, X)));
    _GL.EnableVertexAttribArray(1);
    _GL.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TVertex, U)));
    _GL.EnableVertexAttribArray(2);
    // GL_TRUE scales the bytes 0 to 255 to 0.0 to 1.0 for the shader.
    _GL.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(TVertex, R)));
    const uint8_t white[4] = {255, 255, 255, 255};
    _White = MakeTexture(1, 1, white, false);
    _Vertices.reserve(MAX_QUADS * 4);
    return true;
  }

  bool _MakeFrame() {
    _FrameTexture = MakeTexture(_Width, _Height, nullptr, false);
    _GL.GenFramebuffers(1, &_Frame);
    _GL.BindFramebuffer(GL_FRAMEBUFFER, _Frame);
    _GL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _FrameTexture, 0);
    if (_GL.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    glViewport(0, 0, _Width, _Height);
    glDisable(GL_DEPTH_TEST);
    // The new texture holds undefined pixels. This clear must come before the colour mask and the
    // scissor below, so that it covers the whole frame and sets its alpha to 1.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The frame stays opaque: blending writes colour only.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
    _SetScissor({0, 0, _Width, _Height});
    _ApplyBlend(MASKBLEND);
    return true;
  }

  // Returns the cached textures when back-end, version and filtering all still match; otherwise it
  // uploads every page anew and replaces the cache on the image.
  Ref<TGLImageData> _TexturesOf(const TImage& image) {
    const bool filtered = (image.Flags() & FILTEREDIMAGE) != 0;
    auto data = RefCast<TGLImageData>(image.BackendData());
    if (data && data->Serial == Serial && data->Version == image.Version() && data->Filtered == filtered) return data;
    data = New<TGLImageData>();
    data->Serial = Serial;
    data->Version = image.Version();
    data->Filtered = filtered;
    TAtlas atlas = BuildAtlas(image, _MaxPageSide);
    for (const auto& page : atlas.Pages)
      data->Pages.push_back({MakeTexture(page->Width(), page->Height(), page->Pixels(), filtered), page->Width(),
                             page->Height()});
    data->Slots = std::move(atlas.Slots);
    image.SetBackendData(data);
    return data;
  }

  void _AddQuad(const Ref<TGLImageData>& owner, GLuint texture, const TPointF q[4], float u0, float v0, float u1,
                float v1, const TPaint& paint) {
    if (texture != _BatchTexture || paint.Blend != _BatchBlend || !(paint.Clip == _BatchClip) ||
        _Vertices.size() >= MAX_QUADS * 4) {
      // Must run before the three keys change, because _Flush draws the waiting quads with the old
      // ones.
      _Flush();
      _BatchTexture = texture;
      _BatchBlend = paint.Blend;
      _BatchClip = paint.Clip;
    }
    // The batch keeps the textures it draws alive until it is flushed.
    if (owner) _Batch = owner;
    _Vertices.push_back({q[0].X, q[0].Y, u0, v0, paint.R, paint.G, paint.B, paint.A});
    _Vertices.push_back({q[1].X, q[1].Y, u1, v0, paint.R, paint.G, paint.B, paint.A});
    _Vertices.push_back({q[2].X, q[2].Y, u1, v1, paint.R, paint.G, paint.B, paint.A});
    _Vertices.push_back({q[3].X, q[3].Y, u0, v1, paint.R, paint.G, paint.B, paint.A});
  }

  void _Flush() {
    if (_Vertices.empty()) return;
    glBindTexture(GL_TEXTURE_2D, _BatchTexture);
    _ApplyBlend(_BatchBlend);
    _SetScissor(_BatchClip);
    _GL.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_Vertices.size() * sizeof(TVertex)), _Vertices.data(),
                   GL_STREAM_DRAW);
    // Four vertices make six indices, so 3 quads give 12 vertices and 18 indices. The null pointer
    // means offset 0 in the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_Vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    _Vertices.clear();
    _Batch = nullptr;
  }

  void _ApplyBlend(int blend) {
    if (blend == _AppliedBlend) return;
    _AppliedBlend = blend;
    _GL.Uniform1i(_MaskLocation, blend == MASKBLEND ? 1 : 0);
    switch (blend) {
      case ALPHABLEND:
        glEnable(GL_BLEND);
        // Mixes by source alpha: 255 at alpha 51 (a fifth) over 100 gives 51 + 80 = 131.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        break;
      case LIGHTBLEND:
        glEnable(GL_BLEND);
        // Adds the source, weighted by its alpha, to the frame; sums above 255 stop there.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
      case SHADEBLEND:
        glEnable(GL_BLEND);
        // Multiplies frame and source: 200 under a source of 128 becomes about 100. Source alpha
        // plays no part.
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        break;
      // Pixels replace the frame outright. For MASKBLEND the shader has already dropped those with
      // alpha below 128.
      default: glDisable(GL_BLEND);
    }
  }

  void _SetScissor(const TRectI& r) {
    if (r == _Scissor) return;
    _Scissor = r;
    // GL refuses negative sizes and would keep the old rectangle; 0 gives an empty one that lets
    // nothing through.
    glScissor(r.X, r.Y, std::max(r.W, 0), std::max(r.H, 0));
  }

  SDL_Window* _Window = nullptr;
  SDL_GLContext _Context = nullptr;
  TGLFunctions _GL;
  GLuint _Program = 0, _Vao = 0, _Vbo = 0, _Ebo = 0, _Frame = 0, _FrameTexture = 0, _White = 0;
  GLint _MaskLocation = -1;
  int _Width = 0, _Height = 0, _MaxPageSide = MAX_PAGE_SIDE;
  // Matches neither 0 nor 1, so the first Present always sets the interval.
  int _SwapInterval = -1;
  std::vector<TVertex> _Vertices;
  GLuint _BatchTexture = 0;
  int _BatchBlend = 0, _AppliedBlend = 0;
  // The odd start value differs from any real clip, so the first _SetScissor reaches GL.
  TRectI _BatchClip, _Scissor{-1, -1, -1, -1};
  Ref<TGLImageData> _Batch;
};

}  // namespace

std::unique_ptr<TGraphicsBackend> MakeGLBackend() { return std::make_unique<TGLBackend>(); }

}  // namespace mx
