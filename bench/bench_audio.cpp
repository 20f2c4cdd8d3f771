// Audio: decoding a 60-second Ogg Vorbis track against `oggdec` of the same file, and mixing
// sixteen resampled stereo channels, counted as multiples of real time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/channel.h"
#include "platform/audio/mixer.h"

namespace {

namespace fs = std::filesystem;

// Measures how fast audio is decoded and mixed, both expressed as seconds of sound per second of
// work. The two decoder benchmarks share one generated track, made by sox and oggenc on first use
// and deleted at program exit. The mixer benchmark needs no file and works on a wave built in
// memory. The reporter keeps the times of the runs, and main prints the decoder ratio from them
// once all benchmarks are done.
constexpr int TRACK_SECONDS = 60;
constexpr int MIX_CHANNELS = 16;
constexpr int MIX_BLOCK = 1024;

struct TTrack {
  std::string Dir, Ogg;
  TTrack() {
    std::string tmpl = (fs::temp_directory_path() / "marnovex-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's writable buffer.
    if (!mkdtemp(tmpl.data())) std::abort();
    Dir = tmpl;
    Ogg = Dir + "/track.ogg";
    const std::string command = "sox -D -n -r 44100 -c 2 -b 16 " + Dir + "/track.wav synth " +
                                std::to_string(TRACK_SECONDS) + " sine 220 sine 330 tremolo 3 && oggenc -Q -o " +
                                Ogg + " " + Dir + "/track.wav";
    // The two commands are joined by "&&", so a failure of either one gives a non-zero result
    // here.
    if (std::system(command.c_str()) != 0) std::abort();
  }
  ~TTrack() {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
};

const TTrack& Track() {
  // Built on the first call, which the decoder benchmarks make before their timed loops. Running
  // only the mixer benchmark therefore needs neither sox nor oggenc.
  static TTrack track;
  return track;
}

void BM_OggReaderDecodesTrack(benchmark::State& state) {
  const std::string ogg = Track().Ogg;
  for (auto _ : state) {
    mx::Ref<mx::TAudioSample> sample = mx::LoadAudioSample(ogg);
    if (!sample) state.SkipWithError("no sample");
    benchmark::DoNotOptimize(sample);
  }
  // The rate multiplies the track length by the iterations and divides by the elapsed time: 5
  // decodes in 2 seconds give 60 * 5 / 2 = 150.
  state.counters["x_realtime"] =
      benchmark::Counter(TRACK_SECONDS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_OggReaderDecodesTrack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_OggdecDecodesTrack(benchmark::State& state) {
  const std::string command = "oggdec -Q -R -o /dev/null " + Track().Ogg;
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("oggdec failed");
  state.counters["x_realtime"] =
      benchmark::Counter(TRACK_SECONDS, benchmark::Counter::kIsIterationInvariantRate);
}
// Real time is needed here, because the decoding happens in a child process whose CPU time is not
// counted as this one's.
BENCHMARK(BM_OggdecDecodesTrack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_MixerSixteenChannels(benchmark::State& state) {
  mx::SetManualMixing(true);
  // One second of interleaved stereo: 22050 frames of two samples.
  std::vector<int16_t> wave(22050 * 2);
  for (size_t i = 0; i < wave.size(); ++i) wave[i] = static_cast<int16_t>(8000 * std::sin(0.01 * i));
  // Looping keeps the channels playing however many blocks the benchmark asks for.
  const auto sound = mx::TSound::Create(mx::TAudioSample::Create(22050, 2, wave), mx::SOUND_LOOP);
  std::vector<mx::Ref<mx::TChannel>> channels;
  for (int i = 0; i < MIX_CHANNELS; ++i) {
    channels.push_back(mx::TChannel::Allocate());
    // Rates run from 0.9 to 1.2 and pans from -1.0 to 0.875, so the channels differ in step and
    // volume.
    channels.back()->SetRate(0.9f + 0.02f * i);
    channels.back()->SetPan(-1.0f + 0.125f * i);
    channels.back()->Play(sound);
  }
  std::vector<int16_t> out(MIX_BLOCK * 2);
  for (auto _ : state) {
    mx::MixAudio(out.data(), MIX_BLOCK);
    benchmark::DoNotOptimize(out.data());
  }
  // One iteration yields MIX_BLOCK frames, which is MIX_BLOCK / MIX_RATE seconds of sound.
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(MIX_BLOCK) / mx::MIX_RATE, benchmark::Counter::kIsIterationInvariantRate);
  channels.clear();
  mx::SetManualMixing(false);
}
BENCHMARK(BM_MixerSixteenChannels)->Unit(benchmark::kMicrosecond);

// Prints the console report and then the ratio of the two decoders.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) _Times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio() const {
    // The suffixes come from Iterations(5) and UseRealTime() in the registrations. Changing those
    // without changing these names makes the lookup miss, and no ratio is printed.
    const std::string ours = "BM_OggReaderDecodesTrack/iterations:5/real_time";
    const std::string peer = "BM_OggdecDecodesTrack/iterations:5/real_time";
    if (!_Times.count(ours) || !_Times.count(peer) || _Times.at(peer) <= 0) return;
    std::printf("Ogg decode ratio, our reader / oggdec: %.3f (target at most 1.0)\n", _Times.at(ours) / _Times.at(peer));
  }

private:
  std::map<std::string, double> _Times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
