// Screen transitions: the picture on screen is grabbed, the new one drawn over it in steps.
#include <algorithm>
#include <vector>

#include "core/global_consts.h"
#include "core/input_handler.h"
#include "media/renderer.h"
#include "media/truncate.h"
#include "platform/graphics/draw.h"
#include "platform/graphics/graphics.h"

namespace mx {

namespace {

// The fades' own generator, never seeded, so every run melts and fizzles alike.
uint32_t g_FadeSeed = 1;

int32_t Rand(int32_t low, int32_t high) {
  g_FadeSeed = g_FadeSeed * 1103515245u + 12345u;
  const auto span = static_cast<uint32_t>(high - low) + 1;
  return low + static_cast<int32_t>((g_FadeSeed >> 8) % span);
}

bool Interrupted() { return InputHandler && InputHandler->GotAnyInput(); }

Ref<TImage> GrabWindow() { return GrabImage(0, 0, GraphicsWidth(), GraphicsHeight(), 0); }

// The new picture's first frame with every alpha byte cleared, as an image whose pixels the
// fade raises; none for an image without pixels.
Ref<TImage> Reveal(const Ref<TImage>& img) {
  const TPixmap* pixels = img ? img->Frame(0) : nullptr;
  if (!pixels) return nullptr;
  Ref<TPixmap> buffer = pixels->Convert(PF_RGBA8888);
  for (int y = 0; y < buffer->Height(); ++y)
    for (int x = 0; x < buffer->Width(); ++x) buffer->PixelPtr(x, y)[3] = 0;
  return TImage::FromPixmap(*buffer, 0);
}

// The grabbed picture must come back as it was, whatever colour the caller draws in.
void DrawGrabbed(TRenderer& r, const Ref<TImage>& old, float x, float y, int32_t frame) {
  int red, green, blue;
  GetColor(red, green, blue);
  SetColor(255, 255, 255);
  r.DrawImgUnscaled(old, x, y, frame);
  SetColor(red, green, blue);
}

// Galois step of the fades' shift registers: right by one, the mask where a 1 fell out.
uint32_t Step(uint32_t s, uint32_t mask) { return (s >> 1) ^ ((s & 1) ? mask : 0); }

}  // namespace

int32_t TRenderer::DoomFade(const Ref<TImage>& img) {
  Ref<TPixmap> old = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
  const int32_t cw = Int(2 * ScaleX);
  // Columns narrower than a pixel would be no strip at all.
  if (!old || cw < 1) return 0;
  const int32_t n = old->Width() / cw;
  Ref<TImage> strip = n > 0 ? TImage::FromPixmapCells(*old, cw, old->Height(), 0, n, 0) : nullptr;
  if (!strip) return 0;
  std::vector<int32_t> offset(n, 0);
  for (int k = 0; k < 44; ++k) offset[Rand(0, n - 1)] = 1;
  const int32_t limit = FrameLimit;
  SetFrameLimit(30);
  for (bool done = false; !done;) {
    if (Interrupted()) {
      SetFrameLimit(limit);
      return 1;
    }
    Cls();
    DrawImg(img, 0, 0, 0);
    done = true;
    for (int32_t i = 0; i < n; ++i) {
      DrawGrabbed(*this, strip, static_cast<float>(cw * i), ScaleY * offset[i], i);
      int32_t& o = offset[i];
      switch (o) {
        case 0:
          o = i > 0 && offset[i - 1] > 1 ? 1 : 0;
          break;
        case 1:
          o = 3;
          if (i > 0 && offset[i - 1] == 0) offset[i - 1] = 1;
          break;
        case 3:
          o = 7;
          break;
        case 15:
          o = 31;
          break;
        default:
          o += 8;
      }
      if (o < Height) done = false;
    }
    for (int k = 0; k < 8; ++k) {
      const int32_t start = Rand(0, n - 1);
      for (int32_t probe = 0; probe < n; ++probe) {
        int32_t& o = offset[(start + 17 * probe) % n];
        if (o != 0) continue;
        o = 1;
        break;
      }
    }
    Refresh();
  }
  SetFrameLimit(limit);
  return 0;
}

int32_t TRenderer::CrossFade(const Ref<TImage>& img) {
  Ref<TImage> old = GrabWindow();
  for (int i = 0; i <= 100; ++i) {
    if (Interrupted()) return 1;
    DrawGrabbed(*this, old, 0, 0, 0);
    SetBlend(ALPHABLEND);
    SetAlpha(i / 100.0f);
    DrawImg(img, 0, 0, 0);
    SetAlpha(1);
    SetBlend(GlobalConsts->DEF_BLEND);
    Refresh();
  }
  return 0;
}

int32_t TRenderer::CrossFadeDown(const Ref<TImage>& img) {
  Ref<TImage> old = GrabWindow();
  Ref<TImage> reveal = Reveal(img);
  if (!reveal) return 0;
  const int w = reveal->Width, h = reveal->Height;
  SetBlend(ALPHABLEND);
  for (int i = 0; i <= h + 86; ++i) {
    if (Interrupted()) {
      SetBlend(GlobalConsts->DEF_BLEND);
      return 1;
    }
    DrawGrabbed(*this, old, 0, 0, 0);
    Ref<TPixmap> pixels = reveal->Lock(0);
    // Each row gains 3 in each of its 85 frames and ends at exactly 255.
    for (int j = std::max(0, i - 85); j < std::min(i, h); ++j)
      for (int x = 0; x < w; ++x) pixels->PixelPtr(x, j)[3] += 3;
    reveal->Unlock(0);
    DrawImg(reveal, 0, 0, 0);
    Refresh();
  }
  SetBlend(GlobalConsts->DEF_BLEND);
  return 0;
}

int32_t TRenderer::FizzleFade(const Ref<TImage>& img, int32_t frames) {
  if (frames <= 0) return 0;
  Ref<TImage> old = GrabWindow();
  Ref<TImage> reveal = Reveal(img);
  if (!reveal) return 0;
  const int w = reveal->Width, h = reveal->Height;
  // At least one state a frame, or a small picture would never finish.
  const int64_t perFrame = std::max<int64_t>(1, int64_t{w} * h / frames);
  uint32_t s = 1;
  do {
    if (Interrupted()) return 1;
    Ref<TPixmap> pixels = reveal->Lock(0);
    for (int64_t k = 0; k < perFrame; ++k) {
      const int px = static_cast<int>((s >> 8) & 511), py = static_cast<int>(s & 255);
      s = Step(s, 0x12000);
      if (px < w && py < h) pixels->PixelPtr(px, py)[3] = 255;
      if (s == 1) break;
    }
    reveal->Unlock(0);
    DrawGrabbed(*this, old, 0, 0, 0);
    DrawImg(reveal, 0, 0, 0);
    Refresh();
  } while (s != 1);
  return 0;
}

int32_t TRenderer::FizzleFadeDown(const Ref<TImage>& img) {
  Ref<TImage> old = GrabWindow();
  Ref<TImage> reveal = Reveal(img);
  if (!reveal) return 0;
  const int w = reveal->Width, h = reveal->Height;
  std::vector<uint32_t> seed(h);
  for (uint32_t& s : seed) s = static_cast<uint32_t>(Rand(1, w));
  const int band = (w + 1) / 2;
  const uint32_t mask = w < 256 ? 0x8E : w < 512 ? 0x108 : w < 1024 ? 0x204 : w < 2048 ? 0x402 : 0x10000002;
  int first = -band;
  for (int32_t f = 0; f <= Int(Height + band); ++f) {
    if (Interrupted()) return 1;
    Ref<TPixmap> pixels = reveal->Lock(0);
    for (int r = std::max(0, first); r < std::min(first + band, h); ++r)
      for (int twice = 0; twice < 2; ++twice) {
        uint32_t g;
        do {
          g = seed[r];
          seed[r] = Step(g, mask);
        } while (g > static_cast<uint32_t>(w));
        pixels->PixelPtr(static_cast<int>(g) - 1, r)[3] = 255;
      }
    reveal->Unlock(0);
    ++first;
    DrawGrabbed(*this, old, 0, 0, 0);
    DrawImg(reveal, 0, 0, 0);
    Refresh();
  }
  return 0;
}

int32_t TRenderer::_FadeToBlack(float steps, bool in) {
  Ref<TImage> old = GrabWindow();
  for (int32_t i = 0; i <= Int(steps); ++i) {
    DrawGrabbed(*this, old, 0, 0, 0);
    SetBlend(ALPHABLEND);
    // A fade of no steps is its last frame at once, not a division by zero.
    const float black = steps > 0 ? i / steps : 1.0f;
    SetAlpha(in ? 1 - black : black);
    int r, g, b;
    GetColor(r, g, b);
    SetColor(0, 0, 0);
    DrawRec(0, 0, Width, Height);
    SetColor(r, g, b);
    SetAlpha(1);
    SetBlend(GlobalConsts->DEF_BLEND);
    Refresh();
  }
  return 0;
}

int32_t TRenderer::FadeOut(float steps) { return _FadeToBlack(steps, false); }
int32_t TRenderer::FadeIn(float steps) { return _FadeToBlack(steps, true); }

}  // namespace mx
