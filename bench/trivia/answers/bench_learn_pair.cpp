// Learning a pair into a list of a million entries, with Custom.dat empty and with Custom.dat
// of 256 MB: the append must not cost more as the file grows, nor the index as the list does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "trivia/answers/answer_files.h"
#include "trivia/answers/learned_pairs.h"
#include "trivia/answers/answer_list.h"
#include "platform/utf16.h"
#include "shared/ratio_report.h"
#include "shared/trivia_entries.h"
#include "support/temp_folder.h"

namespace {

constexpr std::int64_t Entries = 1'000'000;

quizzle::AnswerList& List() {
  static quizzle::AnswerList list = [] {
    quizzle::AnswerList built;
    built.ResetList();
    quizzle::bench::TriviaEntries entries(3);
    for (std::int64_t i = 0; i < Entries; ++i) built.AppendEntry(quizzle::platform::FromUtf8(entries.Next()));
    return built;
  }();
  return list;
}

void BM_LearnPair(benchmark::State& state) {
  quizzle::testing::TempFolder folder;
  const auto custom = folder.path() / std::filesystem::path(std::u16string(quizzle::CustomFileName));
  // A file of the size asked for; its bytes are never read, only its end is written to.
  if (std::FILE* file = std::fopen(custom.c_str(), "wb")) std::fclose(file);
  std::filesystem::resize_file(custom, static_cast<std::uintmax_t>(state.range(0)) << 20);
  quizzle::AnswerList& list = List();
  quizzle::bench::TriviaEntries pairs(99);
  std::string question;
  for (auto _ : state) {
    state.PauseTiming();
    pairs.Next(&question);
    const std::u16string wide = quizzle::platform::FromUtf8(question);
    state.ResumeTiming();
    quizzle::LearnPair(list, folder.path(), wide, u"Answer");
  }
}

BENCHMARK(BM_LearnPair)->Arg(0)->Arg(256)->Unit(benchmark::kMicrosecond);

void PrintRatios(const quizzle::bench::RatioReport& report) {
  report.PrintRatio("learn with Custom.dat of 256 MB / empty", "BM_LearnPair/256", "BM_LearnPair/0");
  std::printf("  %-58s %10.2f\n", "microseconds per pair, empty Custom.dat", report.Seconds("BM_LearnPair/0") * 1e6);
}

}  // namespace

int main(int argc, char** argv) { return quizzle::bench::RunWithRatios(argc, argv, PrintRatios); }
