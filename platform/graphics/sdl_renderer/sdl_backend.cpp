/*
 * Draws through SDL_Renderer by queuing quads as vertices and sending them in batches to a frame
 * texture, which Present copies to the window. A batch has one texture, blend and clip; a quad
 * that differs in any of these flushes the queue first, so drawing order is kept. Whatever touches
 * the frame directly, such as Clear, Present and Grab, must flush before it does so. Atlas
 * textures are built on an image's first draw, stored on the image and rebuilt when they no longer
 * match it.
 */
#include "platform/graphics/sdl_renderer/sdl_backend.h"

#include <vector>

#include "platform/graphics/atlas.h"
#include "platform/graphics/blend_math.h"

namespace mx {

namespace {

// SDL_PIXELFORMAT_ABGR8888 is bytes R, G, B, A in memory on every machine SDL runs on
// little-endian, which is the pixmap layout; SDL_PIXELFORMAT_RGBA32 names it portably.
constexpr uint32_t PIXMAP_FORMAT = SDL_PIXELFORMAT_RGBA32;

// The size turns a slot's pixel position into the 0 to 1 texture coordinates SDL expects.
struct TSDLPage {
  SDL_Texture* Texture = nullptr;
  int Width = 0, Height = 0;
};

// An image's atlas pages as textures of the renderer that made them, and the same pages
// cut to fully opaque or fully transparent for mask blending, which SDL does not offer.
class TSDLImageData : public TObject {
public:
  ~TSDLImageData() override {
    // SDL_DestroyRenderer frees the textures of its renderer, so once that backend is gone these
    // pointers must not be destroyed again.
    if (!BackendAlive(Serial)) return;
    for (const auto& p : Pages) SDL_DestroyTexture(p.Texture);
    for (SDL_Texture* t : MaskPages) SDL_DestroyTexture(t);
  }
  // Together with Filtered these record what the textures were made from; _TexturesOf rebuilds
  // when one of them differs.
  uint32_t Serial = 0, Version = 0;
  bool Filtered = false;
  std::vector<TSDLPage> Pages;
  std::vector<SDL_Texture*> MaskPages;
  int MaskAlpha = -1;  // the drawing alpha the mask pages were cut for
  std::vector<TAtlasSlot> Slots;
};

// Gives null when SDL cannot create the texture; DrawFrame then skips the quads that need it.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, const TPixmap& page, bool filtered) {
  SDL_Texture* t = SDL_CreateTexture(renderer, PIXMAP_FORMAT, SDL_TEXTUREACCESS_STATIC, page.Width(), page.Height());
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, page.Pixels(), page.Pitch());
  SDL_SetTextureScaleMode(t, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return t;
}

// The default covers alpha blending and also mask blending, whose textures hold only alpha 0 or
// 255, so ordinary blending either keeps the frame's pixel or replaces it.
SDL_BlendMode SDLBlend(int blend) {
  switch (blend) {
    case SOLIDBLEND: return SDL_BLENDMODE_NONE;
    case LIGHTBLEND: return SDL_BLENDMODE_ADD;
    case SHADEBLEND: return SDL_BLENDMODE_MOD;
    default: return SDL_BLENDMODE_BLEND;
  }
}

class TSDLRendererBackend : public TGraphicsBackend {
public:
  ~TSDLRendererBackend() override {
    // Members are destroyed after this body, so a batch still holding textures is released here,
    // while the renderer exists. The frame texture goes with the renderer.
    _Batch = nullptr;
    if (_Renderer) SDL_DestroyRenderer(_Renderer);
    if (_Window) SDL_DestroyWindow(_Window);
  }

  bool Open(const TWindowSpec& spec) override {
    _Window = CreateModeWindow(spec, 0);
    if (!_Window) return false;
    _Renderer = SDL_CreateRenderer(_Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    // The second try drops the demand for acceleration, which lets SDL fall back to a software
    // renderer, but render targets are still required.
    if (!_Renderer) _Renderer = SDL_CreateRenderer(_Window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!_Renderer) return false;
    _Frame = SDL_CreateTexture(_Renderer, PIXMAP_FORMAT, SDL_TEXTUREACCESS_TARGET, spec.Width, spec.Height);
    // The frame texture stays the render target between calls; only Present switches away, and it
    // switches back.
    if (!_Frame || SDL_SetRenderTarget(_Renderer, _Frame) != 0) return false;
    // Present must overwrite the window, not blend by whatever alpha the frame has gathered.
    SDL_SetTextureBlendMode(_Frame, SDL_BLENDMODE_NONE);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(_Renderer, &info);
    // A renderer that states no limit gets pages of the usual size.
    const int limit = std::min(info.max_texture_width, info.max_texture_height);
    _MaxPageSide = limit > 0 ? std::min(limit, MAX_ATLAS_SIDE) : PREFERRED_PAGE_SIDE;
    _Width = spec.Width;
    _Height = spec.Height;
    Clear({0, 0, _Width, _Height}, 0);
    return true;
  }

  SDL_Window* Window() const override { return _Window; }

  void Clear(const TRectI& area, uint32_t rgb) override {
    // Quads queued earlier must land before the fill, or they would appear on top of it.
    _Flush();
    _SetClip(area);
    SDL_SetRenderDrawBlendMode(_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_Renderer, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 255);
    const SDL_Rect r{area.X, area.Y, area.W, area.H};
    SDL_RenderFillRect(_Renderer, &r);
  }

  void FillRects(const TRectI* rects, int count, const TPaint& paint) override {
    // Untextured mask drawing is solid or nothing, decided by the alpha alone.
    TPaint p = paint;
    if (p.Blend == MASKBLEND) {
      if (!MaskPasses(p.A)) return;
      p.Blend = SOLIDBLEND;
    }
    for (int i = 0; i < count; ++i) {
      const TRectI& r = rects[i];
      const auto x0 = static_cast<float>(r.X), y0 = static_cast<float>(r.Y);
      const auto x1 = static_cast<float>(r.X + r.W), y1 = static_cast<float>(r.Y + r.H);
      // Corners run top left, top right, bottom right, bottom left, the order _AddQuad gives
      // texture coordinates in.
      const TPointF quad[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      _AddQuad(nullptr, nullptr, quad, 0, 0, 0, 0, p, p.A);
    }
  }

  void DrawFrame(const TImage& image, int frame, const TPointF quad[4], const TPaint& paint) override {
    Ref<TSDLImageData> data = _TexturesOf(image);
    if (frame < 0 || frame >= static_cast<int>(data->Slots.size())) return;
    const TAtlasSlot& slot = data->Slots[frame];
    if (slot.Page < 0) return;
    const TSDLPage& page = data->Pages[slot.Page];
    SDL_Texture* texture = page.Texture;
    uint8_t alpha = paint.A;
    if (paint.Blend == MASKBLEND) {
      // The drawing alpha is already cut into the mask page, so the vertices carry 255 to avoid
      // applying it twice.
      texture = _MaskPage(image, *data, slot.Page, paint.A);
      alpha = 255;
    }
    if (!texture) return;
    // A slot at X = 64, 32 wide, on a page 256 wide runs from u0 = 0.25 to u1 = 0.375.
    const float u0 = static_cast<float>(slot.X) / page.Width, u1 = static_cast<float>(slot.X + slot.W) / page.Width;
    const float v0 = static_cast<float>(slot.Y) / page.Height, v1 = static_cast<float>(slot.Y + slot.H) / page.Height;
    _AddQuad(data, texture, quad, u0, v0, u1, v1, paint, alpha);
  }

  void Present(bool vsync) override {
    _Flush();
    const int want = vsync ? 1 : 0;
    // _VSync changes only on success, so a refused setting is tried again at the next Present.
    if (want != _VSync && SDL_RenderSetVSync(_Renderer, want) == 0) _VSync = want;
    SDL_SetRenderTarget(_Renderer, nullptr);
    SDL_RenderCopy(_Renderer, _Frame, nullptr, nullptr);
    SDL_RenderPresent(_Renderer);
    SDL_SetRenderTarget(_Renderer, _Frame);
    // Forgets the cached clip, so the next _SetClip sends its rectangle again after the target
    // switches.
    _Clip = {-1, -1, -1, -1};
  }

  Ref<TPixmap> Grab(const TRectI& area) override {
    _Flush();
    auto out = TPixmap::Create(area.W, area.H);
    if (!out) return nullptr;
    const SDL_Rect r{area.X, area.Y, area.W, area.H};
    SDL_RenderReadPixels(_Renderer, &r, PIXMAP_FORMAT, out->Pixels(), out->Pitch());
    // Blending can leave other alpha values in the frame; the grabbed picture is made opaque.
    for (int y = 0; y < area.H; ++y) {
      uint8_t* p = out->PixelPtr(0, y);
      for (int x = 0; x < area.W; ++x) p[x * 4 + 3] = 255;
    }
    return out;
  }

private:
  Ref<TSDLImageData> _TexturesOf(const TImage& image) {
    const bool filtered = (image.Flags() & FILTEREDIMAGE) != 0;
    auto data = RefCast<TSDLImageData>(image.BackendData());
    if (data && data->Serial == Serial && data->Version == image.Version() && data->Filtered == filtered) return data;
    data = New<TSDLImageData>();
    data->Serial = Serial;
    data->Version = image.Version();
    data->Filtered = filtered;
    TAtlas atlas = BuildAtlas(image, _MaxPageSide);
    for (const auto& page : atlas.Pages)
      data->Pages.push_back({MakeTexture(_Renderer, *page, filtered), page->Width(), page->Height()});
    data->Slots = std::move(atlas.Slots);
    // Queued quads may still use the replaced textures; _Batch holds a reference to them until the
    // flush.
    image.SetBackendData(data);
    return data;
  }

  // Keeps mask pages for one alpha at a time: drawing the same image with another alpha rebuilds
  // them all, so alternating alphas is costly.
  SDL_Texture* _MaskPage(const TImage& image, TSDLImageData& data, int page, uint8_t alpha) {
    if (data.MaskAlpha != alpha) {
      // Queued quads may point at the textures destroyed next.
      _Flush();
      for (SDL_Texture* t : data.MaskPages) SDL_DestroyTexture(t);
      data.MaskPages.clear();
      // Slots are not taken from this second atlas, so BuildAtlas must lay out the pages just as
      // it did for _TexturesOf.
      TAtlas atlas = BuildAtlas(image, _MaxPageSide);
      for (auto& p : atlas.Pages) {
        for (int y = 0; y < p->Height(); ++y) {
          uint8_t* px = p->PixelPtr(0, y);
          for (int x = 0; x < p->Width(); ++x, px += 4) px[3] = MaskPasses(ModulateByte(px[3], alpha)) ? 255 : 0;
        }
        data.MaskPages.push_back(MakeTexture(_Renderer, *p, data.Filtered));
      }
      data.MaskAlpha = alpha;
    }
    return page < static_cast<int>(data.MaskPages.size()) ? data.MaskPages[page] : nullptr;
  }

  void _AddQuad(const Ref<TSDLImageData>& owner, SDL_Texture* texture, const TPointF q[4], float u0, float v0,
                float u1, float v1, const TPaint& paint, uint8_t alpha) {
    if (texture != _BatchTexture || paint.Blend != _BatchBlend || !(paint.Clip == _BatchClip)) {
      _Flush();
      _BatchTexture = texture;
      _BatchBlend = paint.Blend;
      _BatchClip = paint.Clip;
    }
    // The batch keeps the textures it draws alive until it is flushed.
    if (owner) _Batch = owner;
    const SDL_Color c{paint.R, paint.G, paint.B, alpha};
    // Each quad is two triangles sharing a diagonal: the second in a batch has base 4 and adds 4,
    // 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(_Vertices.size());
    _Vertices.push_back({{q[0].X, q[0].Y}, c, {u0, v0}});
    _Vertices.push_back({{q[1].X, q[1].Y}, c, {u1, v0}});
    _Vertices.push_back({{q[2].X, q[2].Y}, c, {u1, v1}});
    _Vertices.push_back({{q[3].X, q[3].Y}, c, {u0, v1}});
    for (int k : {0, 1, 2, 0, 2, 3}) _Indices.push_back(base + k);
  }

  void _Flush() {
    if (_Vertices.empty()) return;
    _SetClip(_BatchClip);
    // SDL_RenderGeometry takes its blend mode from the texture, or from the draw state when there
    // is none.
    if (_BatchTexture)
      SDL_SetTextureBlendMode(_BatchTexture, SDLBlend(_BatchBlend));
    else
      SDL_SetRenderDrawBlendMode(_Renderer, SDLBlend(_BatchBlend));
    SDL_RenderGeometry(_Renderer, _BatchTexture, _Vertices.data(), static_cast<int>(_Vertices.size()),
                       _Indices.data(), static_cast<int>(_Indices.size()));
    _Vertices.clear();
    _Indices.clear();
    _Batch = nullptr;
  }

  void _SetClip(const TRectI& r) {
    if (r == _Clip) return;
    _Clip = r;
    const SDL_Rect rect{r.X, r.Y, std::max(r.W, 0), std::max(r.H, 0)};
    SDL_RenderSetClipRect(_Renderer, &rect);
  }

  SDL_Window* _Window = nullptr;
  SDL_Renderer* _Renderer = nullptr;
  SDL_Texture* _Frame = nullptr;
  // A _VSync of -1 means not set yet, so the first Present applies its choice.
  int _Width = 0, _Height = 0, _MaxPageSide = PREFERRED_PAGE_SIDE, _VSync = -1;
  std::vector<SDL_Vertex> _Vertices;
  std::vector<int> _Indices;
  SDL_Texture* _BatchTexture = nullptr;
  int _BatchBlend = 0;
  TRectI _BatchClip, _Clip{-1, -1, -1, -1};
  // One reference is enough, because a batch never mixes textures.
  Ref<TSDLImageData> _Batch;
};

}  // namespace

std::unique_ptr<TGraphicsBackend> MakeSDLRendererBackend() { return std::make_unique<TSDLRendererBackend>(); }

}  // namespace mx
