// The case-insensitive comparisons run once per known answer for every question asked.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/lower_case.h"

namespace {

const std::u16string kQuestion = u"Q #1234: Which Planet Is Known As The Red Planet? (Astronomy)";

void BM_EqualsIgnoringCase(benchmark::State& state) {
  // Equal to kQuestion except in case, so a true result needs every character compared.
  const std::u16string other = u"q #1234: which planet is known as the red planet? (astronomy)";
  for (auto _ : state) benchmark::DoNotOptimize(quizzle::platform::EqualsIgnoringCase(kQuestion, other));
}
BENCHMARK(BM_EqualsIgnoringCase);

void BM_ContainsIgnoringCaseMiss(benchmark::State& state) {
  // Both occurrences of "Planet" begin a match that then fails: the first at "I" against "x", the
  // second at "?" against the space.
  for (auto _ : state) benchmark::DoNotOptimize(quizzle::platform::ContainsIgnoringCase(kQuestion, u"planet x"));
}
BENCHMARK(BM_ContainsIgnoringCaseMiss);

}  // namespace

BENCHMARK_MAIN();
