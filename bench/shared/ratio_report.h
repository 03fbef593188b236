#pragma once
// Runs the benchmarks with the console output, then prints ratios between their times, all
// measured in this one run. With repetitions a benchmark's fastest run counts: on a busy
// machine it is the one least disturbed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quizzle::bench {

class RatioReport : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      auto [at, added] = seconds_.try_emplace(run.run_name.str(), seconds);
      if (!added) at->second = std::min(at->second, seconds);
    }
  }

  // Seconds per iteration of the benchmark `name` ("BM_Name/arg"); NaN when it did not run.
  double Seconds(const std::string& name) const {
    const auto found = seconds_.find(name);
    return found == seconds_.end() ? std::numeric_limits<double>::quiet_NaN() : found->second;
  }

  // Prints nothing when either benchmark did not run (a filter left it out).
  void PrintRatio(const std::string& label, const std::string& numerator, const std::string& denominator) const {
    const double ratio = Seconds(numerator) / Seconds(denominator);
    if (ratio == ratio) std::printf("  %-58s %10.2f\n", label.c_str(), ratio);
  }

 private:
  std::map<std::string, double> seconds_;
};

// Repetitions run interleaved in a random order unless the command line says otherwise, so that a
// benchmark and its baseline meet the same spells of a busy machine.
inline int RunWithRatios(int argc, char** argv, const std::function<void(const RatioReport&)>& printRatios) {
  std::vector<char*> arguments(argv, argv + argc);
  static char interleaved[] = "--benchmark_enable_random_interleaving=true";
  const auto choosesOrder = [](const char* argument) {
    return std::string_view(argument).starts_with("--benchmark_enable_random_interleaving");
  };
  if (std::none_of(arguments.begin() + 1, arguments.end(), choosesOrder))
    arguments.insert(arguments.begin() + 1, interleaved);
  argc = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  argv = arguments.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReport report;
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  std::printf("\nRatios (this run):\n");
  printRatios(report);
  return 0;
}

}  // namespace quizzle::bench
