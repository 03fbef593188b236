// One settings write (lock, read, write a new copy, flush it, rename it into place) and one read.
#include <benchmark/benchmark.h>

#include "platform/settings_store.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace {

void BM_SaveSetting(benchmark::State& state) {
  for (auto _ : state) quizzle::platform::SaveSetting(u"QuizzleBench", u"Timing", u"A1", u"160");
}
BENCHMARK(BM_SaveSetting)->Unit(benchmark::kMicrosecond);

void BM_GetSetting(benchmark::State& state) {
  quizzle::platform::SaveSetting(u"QuizzleBench", u"Timing", u"A1", u"160");
  for (auto _ : state) {
    benchmark::DoNotOptimize(quizzle::platform::GetSetting(u"QuizzleBench", u"Timing", u"A1", u"0"));
  }
}
BENCHMARK(BM_GetSetting)->Unit(benchmark::kMicrosecond);

}  // namespace

// The store goes into a folder of its own, removed afterwards.
int main(int argc, char** argv) {
  const quizzle::testing::TempFolder folder;
  const quizzle::testing::ScopedEnvironment configHome("XDG_CONFIG_HOME", folder.path().c_str());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
