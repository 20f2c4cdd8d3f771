// The same scene on every back-end must give the same pixels wherever no smooth scaling is
// asked for.
#include <gtest/gtest.h>

#include <set>

#include "graphics_scope.h"
#include "platform/fonts/image_font.h"
#include "platform/graphics/png.h"

namespace mx {
namespace {

using test::ALL_BACKENDS;
using test::GrabWindow;
using test::TGraphicsScope;

// Four 16 by 16 frames of changing colour and alpha, from clear to opaque.
Ref<TImage> Tiles() {
  auto image = TImage::Create(16, 16, 4, 0);
  for (int f = 0; f < 4; ++f) {
    auto p = image->Lock(f);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const uint32_t a = f == 3 ? 255 : (x * 16 + y + f * 37) & 255;
        p->WritePixel(x, y, (a << 24) | ((x * 15 + f * 60) & 255) << 16 | ((y * 15) & 255) << 8 | ((x ^ y) * 13 & 255));
      }
    image->Unlock(f);
  }
  return image;
}

// Virtual pixels of a 320 by 240 screen at twice the size, as the renderer places them.
void DrawVirtual(const TImage& image, int vx, int vy, int frame) { DrawImage(image, vx * 2.0f, vy * 2.0f, frame); }

void DrawScene(const TImage& tiles, const Ref<TImageFont>& smooth) {
  SetClsColor(20, 30, 40);
  Cls();
  SetScale(2, 2);
  const float alphas[] = {1.0f, 0.7f, 0.3f};
  const int colours[][3] = {{255, 255, 255}, {255, 128, 40}, {90, 200, 255}};
  int vy = 4;
  for (int blend = MASKBLEND; blend <= SHADEBLEND; ++blend) {
    SetBlend(blend);
    int vx = 4;
    for (float alpha : alphas)
      for (const auto& c : colours) {
        SetAlpha(alpha);
        SetColor(c[0], c[1], c[2]);
        for (int f = 0; f < 4; ++f) DrawVirtual(tiles, vx + f * 8, vy + (f % 2) * 6, f);
        vx += 34;
      }
    vy += 24;
  }
  // Shapes over the tiles, in the mixing modes.
  const int shapeBlends[] = {ALPHABLEND, LIGHTBLEND, SHADEBLEND, SOLIDBLEND};
  for (int i = 0; i < 4; ++i) {
    SetBlend(shapeBlends[i]);
    SetAlpha(0.55f);
    SetColor(60 * i + 30, 250 - 50 * i, 128);
    DrawRect(20.0f + i * 70, 250, 50, 30);
    DrawOval(30.0f + i * 70, 262, 44, 26);
    DrawLine(10.0f + i * 70, 300, 60.0f + i * 70, 330);
  }
  // Text in the built-in font and in a smooth TrueType font, tinted and mixed by alpha.
  SetBlend(MASKBLEND);
  SetAlpha(1);
  SetColor(255, 255, 0);
  DrawText("Zolt \xE4\xF6\xFC \xDF 0123", 10, 340);
  SetBlend(ALPHABLEND);
  SetAlpha(0.8f);
  SetColor(200, 255, 200);
  SetScale(1, 1);
  SetImageFont(smooth);
  DrawText("Marnovex Smooth", 300, 340);
  SetImageFont(nullptr);
  // A viewport that cuts tiles, with a bordered origin and a larger integer scale.
  SetAlpha(1);
  SetColor(255, 255, 255);
  SetBlend(MASKBLEND);
  SetViewport(100, 380, 123, 77);
  SetOrigin(80, 60);
  SetScale(3, 3);
  for (int i = 0; i < 6; ++i) DrawImage(tiles, 10.0f + i * 24, 320, i % 4);
  SetViewport(0, 0, 640, 480);
  SetOrigin(0, 0);
  // Mirrored and turned by quarter turns.
  SetScale(-2, 2);
  DrawImage(tiles, 400, 400, 0);
  SetScale(2, 2);
  SetRotation(90);
  DrawImage(tiles, 460, 400, 1);
  SetRotation(180);
  DrawImage(tiles, 540, 440, 2);
  SetRotation(0);
}

TEST(Parity, EveryBackEndDrawsTheSameScene) {
  auto tiles = Tiles();
  auto smooth = LoadImageFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14, SMOOTHFONT);
  ASSERT_TRUE(smooth);
  std::vector<Ref<TPixmap>> frames;
  for (const char* backend : ALL_BACKENDS) {
    TGraphicsScope scope(backend, 640, 480);
    ASSERT_TRUE(scope.Mode);
    ASSERT_EQ(scope.Mode->Backend, backend);
    DrawScene(*tiles, smooth);
    Flip(0);
    frames.push_back(GrabWindow());
    SavePixmapPNG(*frames.back(), std::string("/tmp/exp2/parity_") + backend + ".png", 1);
  }
  std::set<uint32_t> colours;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) colours.insert(frames[0]->ReadPixel(x, y));
  EXPECT_GT(colours.size(), 1000u);  // the scene really mixes
  for (size_t b = 1; b < frames.size(); ++b) {
    int mismatches = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const uint32_t want = frames[0]->ReadPixel(x, y), got = frames[b]->ReadPixel(x, y);
        if (want == got) continue;
        if (++mismatches <= 5)
          ADD_FAILURE() << ALL_BACKENDS[b] << " at " << x << "," << y << ": " << std::hex << got << " instead of "
                        << want;
      }
    EXPECT_EQ(mismatches, 0) << ALL_BACKENDS[b];
  }
}

}  // namespace
}  // namespace mx
