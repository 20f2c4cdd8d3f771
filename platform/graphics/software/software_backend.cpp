/*
 * Keeps the whole picture in memory as 0xAARRGGBB words and draws into it with the functions of
 * raster.h; the window changes when Present copies the picture to its surface. Open has to succeed
 * first, because it creates the window and sizes the pixel buffer that drawing, Grab and Present
 * work on. Images are turned into words of the same layout when first drawn, and the result is
 * kept with the image until its version number changes.
 */
#include "platform/graphics/software/software_backend.h"

#include <cstring>
#include <vector>

#include "platform/graphics/blend_math.h"
#include "platform/graphics/software/raster.h"

namespace mx {

namespace {

// An image's frames as 0xAARRGGBB words.
class TSoftwareFrames : public TObject {
public:
  // The image's version at the time of conversion; _FramesOf compares it to tell whether the words
  // are stale.
  uint32_t Version = 0;
  // Indexed like the image's own frames; an entry stays empty where the image has no pixmap.
  std::vector<std::vector<uint32_t>> Frames;
};

class TSoftwareBackend : public TGraphicsBackend {
public:
  ~TSoftwareBackend() override {
    // The surface belongs to the window and goes with it. A window left behind by a failed Open is
    // destroyed here too.
    if (_Window) SDL_DestroyWindow(_Window);
  }

  bool Open(const TWindowSpec& spec) override {
    // SDL would otherwise show the window's surface through a GL texture, which is neither
    // software nor needed.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_NORMAL);
    _Window = CreateModeWindow(spec, 0);
    // Asking for the surface now makes a window without one fail here and not at the first
    // Present.
    if (!_Window || !SDL_GetWindowSurface(_Window)) return false;
    _Width = spec.Width;
    _Height = spec.Height;
    // Opaque black, row after row without padding: pixel (x, y) is word y * _Width + x. The cast
    // widens the product before it is multiplied.
    _Pixels.assign(static_cast<size_t>(_Width) * _Height, 0xFF000000u);
    return true;
  }

  SDL_Window* Window() const override { return _Window; }

  // The colour is 0xRRGGBB and its top byte is ignored: 0x102030 gives R 0x10, G 0x20, B 0x30. The
  // area serves as both shape and clip.
  void Clear(const TRectI& area, uint32_t rgb) override {
    TPaint solid;
    solid.R = static_cast<uint8_t>(rgb >> 16);
    solid.G = static_cast<uint8_t>(rgb >> 8);
    solid.B = static_cast<uint8_t>(rgb);
    solid.Blend = SOLIDBLEND;
    solid.Clip = area;
    TFrameBuffer frame = _Frame();
    FillRect(frame, area, solid);
  }

  void FillRects(const TRectI* rects, int count, const TPaint& paint) override {
    TFrameBuffer frame = _Frame();
    for (int i = 0; i < count; ++i) FillRect(frame, rects[i], paint);
  }

  void DrawFrame(const TImage& image, int frame, const TPointF quad[4], const TPaint& paint) override {
    const TSoftwareFrames& frames = _FramesOf(image);
    const TPixmap* pixmap = image.Frame(frame);
    // The converted frames are indexed below without a check of their own, so a frame without a
    // pixmap has to leave here.
    if (!pixmap) return;
    const TTexture texture{frames.Frames[frame].data(), pixmap->Width(), pixmap->Height(),
                           (image.Flags() & FILTEREDIMAGE) != 0};
    TFrameBuffer target = _Frame();
    DrawTexturedQuad(target, texture, quad, paint);
  }

  void Present(bool) override {
    // Fetched again for each call, since SDL replaces the surface when the window's size changes.
    SDL_Surface* surface = SDL_GetWindowSurface(_Window);
    if (!surface) return;
    const uint32_t format = surface->format->format;
    // Both formats keep red, green and blue in the same bits and differ in the use of the top
    // byte, so equal sizes allow a plain copy. A 640x480 frame on a 1920x1080 surface takes the
    // other path.
    if (surface->w == _Width && surface->h == _Height &&
        (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888)) {
      _CopyRows(*surface);
    } else {
      _BlitConverted(*surface);
    }
    SDL_UpdateWindowSurface(_Window);
  }

  // Copies part of the frame into a new pixmap of R, G, B, A bytes: the word 0xFF102030 becomes
  // 0x10, 0x20, 0x30, 255. The area must lie inside the frame, as the rows are read without
  // clipping.
  Ref<TPixmap> Grab(const TRectI& area) override {
    auto out = TPixmap::Create(area.W, area.H);
    if (!out) return nullptr;
    for (int y = 0; y < area.H; ++y) {
      const uint32_t* s = _Pixels.data() + static_cast<int64_t>(area.Y + y) * _Width + area.X;
      uint8_t* d = out->PixelPtr(0, y);
      for (int x = 0; x < area.W; ++x, d += 4) {
        d[0] = static_cast<uint8_t>(s[x] >> 16);
        d[1] = static_cast<uint8_t>(s[x] >> 8);
        d[2] = static_cast<uint8_t>(s[x]);
        d[3] = 255;
      }
    }
    return out;
  }

private:
  TFrameBuffer _Frame() { return {_Pixels.data(), _Width, _Height}; }

  // The frame's words are the surface's own pixel layout.
  void _CopyRows(SDL_Surface& surface) {
    if (SDL_MUSTLOCK(&surface)) SDL_LockSurface(&surface);
    // Row by row, because the surface's pitch may be larger than the 4 * _Width bytes of a frame
    // row.
    for (int y = 0; y < _Height; ++y)
      std::memcpy(static_cast<uint8_t*>(surface.pixels) + static_cast<int64_t>(y) * surface.pitch,
                  _Pixels.data() + static_cast<int64_t>(y) * _Width, static_cast<size_t>(_Width) * 4);
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
  }

  // Another layout or size (a full-screen mode that came out larger): SDL converts and scales.
  void _BlitConverted(SDL_Surface& surface) {
    // This surface borrows _Pixels, so freeing it below leaves the frame untouched.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(_Pixels.data(), _Width, _Height, 32, _Width * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    // SDL blends surfaces that have an alpha channel by default; this makes the blit a plain copy.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(source, nullptr, &surface, nullptr);
    SDL_FreeSurface(source);
  }

  // Returns the image's cached words, converting every frame again if there are none or the
  // version differs. The reference outlives the local Ref because the image holds the data.
  const TSoftwareFrames& _FramesOf(const TImage& image) {
    auto data = RefCast<TSoftwareFrames>(image.BackendData());
    if (data && data->Version == image.Version()) return *data;
    data = New<TSoftwareFrames>();
    data->Version = image.Version();
    data->Frames.resize(image.Frames());
    for (int i = 0; i < image.Frames(); ++i) {
      const TPixmap* f = image.Frame(i);
      if (!f) continue;
      // The bytes R, G, B, A are packed by shifts, which works for either byte order of the
      // machine: 0x10, 0x20, 0x30, 0xFF gives 0xFF102030.
      auto& words = data->Frames[i];
      words.resize(static_cast<size_t>(f->Width()) * f->Height());
      for (int y = 0; y < f->Height(); ++y) {
        const uint8_t* s = f->PixelPtr(0, y);
        for (int x = 0; x < f->Width(); ++x, s += 4)
          words[static_cast<size_t>(y) * f->Width() + x] =
              (uint32_t{s[3]} << 24) | (uint32_t{s[0]} << 16) | (uint32_t{s[1]} << 8) | s[2];
      }
    }
    image.SetBackendData(data);
    return *data;
  }

  SDL_Window* _Window = nullptr;
  int _Width = 0, _Height = 0;
  std::vector<uint32_t> _Pixels;
};

}  // namespace

std::unique_ptr<TGraphicsBackend> MakeSoftwareBackend() { return std::make_unique<TSoftwareBackend>(); }

}  // namespace mx
