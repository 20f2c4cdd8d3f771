// Reading data through the path manager: every member of a 50 MB archive against `unzip -p`
// of the same archive, and one file lookup over ten folders of 2,000 files each.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/path_manager.h"
#include "core/zip_file.h"
#include "ratio_reporter.h"

namespace {

namespace fs = std::filesystem;

constexpr int MEMBER_COUNT = 160;
constexpr size_t MEMBER_SIZE = 512 * 1024;
constexpr int LOOKUP_PATHS = 10;
constexpr int LOOKUP_FILES = 2000;

class TBenchDir {
public:
  TBenchDir() {
    std::string tmpl = (fs::temp_directory_path() / "marnovex-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    Path = tmpl;
  }
  ~TBenchDir() {
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
  std::string Path;
};

// Letters from a small alphabet in runs: deflates to about two thirds, like game data that
// mixes pictures and text.
std::string MemberData(int seed) {
  std::string s(MEMBER_SIZE, ' ');
  uint32_t x = 2654435761u * static_cast<uint32_t>(seed + 1);
  for (size_t i = 0; i < s.size(); ++i) {
    x = x * 1664525u + 1013904223u;
    s[i] = static_cast<char>('a' + ((x >> 24) % 24));
    if ((x & 0x3F) == 0 && i > 64) s[i] = s[i - 1 - ((x >> 8) & 31)];
  }
  return s;
}

struct TArchive {
  TBenchDir Dir;
  std::string Zip;
  std::vector<std::string> Members;
  TArchive() {
    for (int i = 0; i < MEMBER_COUNT; ++i) {
      const std::string name = "Data" + std::to_string(i % 8) + "/member" + std::to_string(i) + ".bin";
      fs::create_directories(fs::path(Dir.Path) / "src" / fs::path(name).parent_path());
      std::ofstream(fs::path(Dir.Path) / "src" / name, std::ios::binary) << MemberData(i);
      Members.push_back(name);
    }
    Zip = Dir.Path + "/data.zip";
    const std::string command = "cd " + Dir.Path + "/src && zip -q -r -6 " + Zip + " .";
    if (std::system(command.c_str()) != 0) std::abort();
  }
};

TArchive& Archive() {
  static TArchive archive;
  return archive;
}

void BM_PathManagerReadsArchive(benchmark::State& state) {
  TArchive& archive = Archive();
  std::vector<char> buf(1 << 20);
  int64_t bytes = 0;
  for (auto _ : state) {
    mx::ResetPathManager();
    mx::PathManager.AddPath(archive.Zip);
    for (const std::string& name : archive.Members) {
      mx::Ref<mx::TStream> in = mx::PathManager.ReadDataFile(name);
      if (!in) std::abort();
      for (int64_t n; (n = in->Read(buf.data(), static_cast<int64_t>(buf.size()))) > 0;) bytes += n;
    }
  }
  state.SetBytesProcessed(bytes);
  mx::ResetPathManager();
}
BENCHMARK(BM_PathManagerReadsArchive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_UnzipPipesArchive(benchmark::State& state) {
  const std::string command = "unzip -p " + Archive().Zip + " > /dev/null";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("unzip failed");
  state.SetBytesProcessed(state.iterations() * int64_t{MEMBER_COUNT} * MEMBER_SIZE);
  state.counters["archive_MB"] = static_cast<double>(fs::file_size(Archive().Zip)) / 1e6;
}
BENCHMARK(BM_UnzipPipesArchive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

struct TLookupTree {
  TBenchDir Dir;
  TLookupTree() {
    for (int p = 0; p < LOOKUP_PATHS; ++p) {
      const fs::path levels = fs::path(Dir.Path) / ("path" + std::to_string(p)) / "Levels";
      fs::create_directories(levels);
      for (int f = 0; f < LOOKUP_FILES; ++f) std::ofstream(levels / ("p" + std::to_string(p) + "level" + std::to_string(f) + ".map"));
    }
    // Folder listings are trusted once the folder is older than its time stamps' resolution,
    // as a game's data folders are.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  }
  // The oldest path is added first; its files are found only after every newer path missed.
  void Install() const {
    mx::ResetPathManager();
    for (int p = 0; p < LOOKUP_PATHS; ++p) mx::PathManager.AddPath(Dir.Path + "/path" + std::to_string(p));
  }
};

const TLookupTree& LookupTree() {
  static TLookupTree tree;
  return tree;
}

void BM_DataFileLookup(benchmark::State& state, const std::string& name) {
  LookupTree().Install();
  if (!mx::PathManager.DataFileExists(name)) state.SkipWithError("not found");
  for (auto _ : state) benchmark::DoNotOptimize(mx::PathManager.DataFileExists(name));
  mx::ResetPathManager();
}
BENCHMARK_CAPTURE(BM_DataFileLookup, exact_in_oldest, std::string("Levels/p0level1234.map"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DataFileLookup, other_case_in_oldest, std::string("LEVELS/P0LEVEL1234.MAP"))->Unit(benchmark::kMicrosecond);

// Prints the console report and then the ratio of the two archive readers.
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("archive read ratio, path manager / unzip -p", "BM_PathManagerReadsArchive", "BM_UnzipPipesArchive", 1.0);
  benchmark::Shutdown();
  return 0;
}
