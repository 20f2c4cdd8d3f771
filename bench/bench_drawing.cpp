// One game frame on each back-end: a 320 by 240 screen of three full layers of 16 by 16
// tiles and 200 sprites, scaled by 2 into a 640 by 480 window, then flipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

#include "platform/graphics/draw.h"
#include "platform/graphics/graphics.h"

namespace {

using namespace mx;

// Draws the same kind of game frame through three back-ends and reports frames per second and CPU
// time per frame. BM_GameFrame opens a window on the named back-end, builds its test images with
// Strip and calls DrawFrame once per iteration. A frame takes 20 * 15 tiles in each of three
// layers plus 200 sprites, 1100 image draws in all.
constexpr int TILE = 16, COLUMNS = 320 / TILE, ROWS = 240 / TILE, SPRITES = 200;

// Frames with see-through parts, as level tiles and sprites have.
Ref<TImage> Strip(int frames, bool softEdges) {
  auto image = TImage::Create(TILE, TILE, frames, 0);
  for (int f = 0; f < frames; ++f) {
    auto p = image->Lock(f);
    for (int y = 0; y < TILE; ++y)
      for (int x = 0; x < TILE; ++x) {
        // Distance to the nearest border, from 0 at the rim to 7 in the middle. Soft edges turn it
        // into alpha 0, 80, 160, 240 and then 255, while hard ones make every fifth diagonal fully
        // clear.
        const int edge = std::min(std::min(x, TILE - 1 - x), std::min(y, TILE - 1 - y));
        const uint32_t a = softEdges ? std::min(255, edge * 80) : ((x + y + f) % 5 == 0 ? 0 : 255);
        p->WritePixel(x, y, (a << 24) | (uint32_t(x * 16 + f * 20) & 255) << 16 | uint32_t(y * 16) << 8 | 0x40);
      }
    image->Unlock(f);
  }
  return image;
}

double ThreadCpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

double ProcessCpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

void DrawFrame(const TImage& tiles, const TImage& sprites, int tick) {
  Cls();
  // The scale enlarges the images but not their positions, so the coordinates below are doubled by
  // hand.
  SetScale(2, 2);
  const int blends[] = {SOLIDBLEND, MASKBLEND, MASKBLEND};
  for (int layer = 0; layer < 3; ++layer) {
    SetBlend(blends[layer]);
    for (int y = 0; y < ROWS; ++y)
      for (int x = 0; x < COLUMNS; ++x)
        DrawImage(tiles, x * TILE * 2.0f, y * TILE * 2.0f, (x * 7 + y * 3 + layer * 5) % tiles.Frames());
  }
  SetBlend(ALPHABLEND);
  // A fixed seed gives every frame the same sprite layout, so only the tick moves them, by 0 to 7
  // pixels.
  uint32_t seed = 12345;
  for (int i = 0; i < SPRITES; ++i) {
    seed = seed * 22695477u + 1;
    // 304 and 224 are the screen size less one 16-pixel sprite, which keeps sprites inside the
    // screen before the shift.
    const int vx = static_cast<int>((seed >> 8) % 304) + (tick % 8);
    const int vy = static_cast<int>((seed >> 20) % 224);
    DrawImage(sprites, vx * 2.0f, vy * 2.0f, i % sprites.Frames());
  }
  Flip(0);
}

void BM_GameFrame(benchmark::State& state, const char* backend) {
  InstallBackend(backend);
  auto mode = OpenGraphics(640, 480, 0, 60);
  // Checks which back-end was really opened, so that one is not timed under another's name.
  if (!mode || mode->Backend != backend) {
    state.SkipWithError("back-end not available");
    return;
  }
  auto tiles = Strip(16, false), sprites = Strip(8, true);
  // One frame is drawn before the clocks start, so first-use work stays out of the figures.
  DrawFrame(*tiles, *sprites, 0);
  int tick = 0;
  const auto wall0 = std::chrono::steady_clock::now();
  const double cpu0 = ThreadCpuSeconds(), process0 = ProcessCpuSeconds();
  for (auto _ : state) {
    DrawFrame(*tiles, *sprites, ++tick);
    // Reading a pixel waits until the frame is really drawn.
    benchmark::DoNotOptimize(GrabPixmap(0, 0, 1, 1));
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  const double frames = static_cast<double>(state.iterations());
  state.counters["fps"] = frames / wall;
  state.counters["cpu_ms"] = (ThreadCpuSeconds() - cpu0) * 1000.0 / frames;
  // The process figure also counts other threads, such as a driver's or renderer's workers, which
  // the thread figure leaves out.
  state.counters["process_cpu_ms"] = (ProcessCpuSeconds() - process0) * 1000.0 / frames;
  CloseGraphics();
}

BENCHMARK_CAPTURE(BM_GameFrame, GL, "GL")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, D3D9_SDLRenderer, "D3D9")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, D3D7_Software, "D3D7")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
