// Start-up cost of the game constants: a game without "game.ini", and a file whose counts are
// all far beyond the table limit (the reader must cut them, not allocate or loop for them).
#include <benchmark/benchmark.h>

#include "core/global_consts.h"
#include "core/high_scores.h"
#include "platform/files.h"
#include "platform/system.h"

namespace mx {
namespace {

void BM_ConstsWithoutAFile(benchmark::State& state) {
  TIniParser ini;
  ini.Init();
  for (auto _ : state) benchmark::DoNotOptimize(TGlobalConsts::Create(ini, false));
}
BENCHMARK(BM_ConstsWithoutAFile)->Unit(benchmark::kMicrosecond);

void BM_ConstsWithHugeCounts(benchmark::State& state) {
  TIniParser ini;
  ini.Init();
  ini.SetString("color table", "colors", "2000000000");
  ini.SetString("help menu", "help_menu_items", "2000000000");
  ini.SetString("levels", "max level", "2000000000");
  ini.SetString("sounds", "count", "2000000000");
  std::string errors;
  SetOutputCapture(nullptr, &errors);
  for (auto _ : state) benchmark::DoNotOptimize(TGlobalConsts::Create(ini, false));
  SetOutputCapture(nullptr, nullptr);
}
BENCHMARK(BM_ConstsWithHugeCounts)->Unit(benchmark::kMillisecond);

void BM_ScoresLoad(benchmark::State& state) {
  const std::string path = "/tmp/marnovex-bench-scores.dat";
  THighScoreList list;
  for (int i = 0; i < 8; ++i) list.Insert("Player", 1000 * i, i);
  list.BestLevelTimes.assign(256, 3600);
  list.ModesUnlocked.assign(8, 1);
  list.TextsUnlocked.assign(16, 1);
  list.SaveToFile(path);
  for (auto _ : state) list.LoadFromFile(path);
  DeleteFile(path);
}
BENCHMARK(BM_ScoresLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mx

BENCHMARK_MAIN();
