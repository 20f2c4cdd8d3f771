#pragma once
// A console reporter that keeps each benchmark's real time, so that a benchmark program can print
// the ratio of our code against a peer measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class TRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions the median comes after the single runs and is the one kept.
    for (const Run& run : runs)
      if (run.aggregate_name.empty() || run.aggregate_name == "median")
        _Times[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints "label: ours / peer (target at most target)" when both were measured.
  void PrintRatio(const char* label, const std::string& ours, const std::string& peer, double target) const {
    auto a = _Times.find(ours), b = _Times.find(peer);
    if (a == _Times.end() || b == _Times.end() || b->second <= 0) return;
    std::printf("%s: %.3f (target at most %g)\n", label, a->second / b->second, target);
  }

private:
  std::map<std::string, double> _Times;
};
