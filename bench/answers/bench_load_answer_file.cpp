// Loading an answer file next to the cheapest possible pass over the same bytes: reading it and
// counting its lines. Memory counters compare what the list holds with the text it keeps.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "answers/answer_files.h"
#include "answers/answer_list.h"
#include "platform/utf16.h"
#include "support/temp_folder.h"

namespace {

// Answer files of a given number of lines of about 60 characters, written once per run into a
// temporary folder that is removed at exit.
class AnswerFiles {
 public:
  const std::filesystem::path& folder() const { return folder_.path(); }

  // Returns the bare name, not the path, because LoadAnswerFile takes folder and name apart. A
  // file is generated on the first request for its size; later calls, from either benchmark, find
  // the size in written_ and reuse the file.
  std::string NameFor(std::int64_t lines) {
    const std::string name = "answers-" + std::to_string(lines) + ".txt";
    if (written_.insert(lines).second) Generate(folder_.path() / name, lines);
    return name;
  }

 private:
  static void Generate(const std::filesystem::path& file, std::int64_t lines) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) throw std::runtime_error("cannot write " + file.string());
    for (std::int64_t i = 0; i < lines; ++i) {
      // Seven padded digits keep the lines equally long for up to ten million of them, and every
      // question distinct. The answer cycles through 1000 to 1999: i = 2345 gives number 0002345
      // and answer 1345.
      std::fprintf(out, "Which year did event number %07lld of the quiz take place?|%lld\r\n",
                   static_cast<long long>(i), static_cast<long long>(1000 + i % 1000));
    }
    std::fclose(out);
  }

  quizzle::testing::TempFolder folder_;
  std::set<std::int64_t> written_;
};

AnswerFiles& Files() {
  // Built on the first call and destroyed at normal exit, which is when the folder goes.
  static AnswerFiles files;
  return files;
}

// The peak of the whole process so far. It never falls, so a run's figure includes whatever
// earlier benchmarks reached.
double PeakResidentBytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024.0;  // reported in KiB
}

void BM_LoadAnswerFile(benchmark::State& state) {
  const std::string name = Files().NameFor(state.range(0));
  const std::u16string wideName = quizzle::platform::FromUtf8(name);
  const auto fileBytes = std::filesystem::file_size(Files().folder() / name);
  std::size_t memory = 0, textBytes = 0;
  for (auto _ : state) {
    quizzle::AnswerList list;
    list.ResetList();
    quizzle::LoadAnswerFile(list, Files().folder(), wideName);
    // Measuring the list stays off the clock. Its destruction at the end of the iteration comes
    // after ResumeTiming and is counted.
    state.PauseTiming();
    memory = list.MemoryBytes();
    // Starts again for each list, so the counter describes one list rather than the sum over
    // iterations.
    textBytes = 0;
    for (std::size_t i = 0; i < list.EntryCount(); ++i) textBytes += list.Entry(i).size() * sizeof(char16_t);
    state.ResumeTiming();
  }
  // Throughput is in bytes of the file, as in the plain read, so the two rates compare directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
  state.counters["ListBytes"] = static_cast<double>(memory);
  state.counters["Utf16Bytes"] = static_cast<double>(textBytes);
  state.counters["ListPerUtf16"] = static_cast<double>(memory) / static_cast<double>(textBytes);
  state.counters["PeakRss"] = PeakResidentBytes();
}

void BM_PlainReadCountingLines(benchmark::State& state) {
  const auto file = Files().folder() / Files().NameFor(state.range(0));
  const auto fileBytes = std::filesystem::file_size(file);
  std::vector<char> buffer(64 * 1024);
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    std::size_t lines = 0;
    // A read may end in the middle of a line; counting only the newline bytes makes that harmless.
    // Zero at the end of the file, or a negative result, ends the loop.
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
      lines += static_cast<std::size_t>(std::count(buffer.data(), buffer.data() + got, '\n'));
    }
    ::close(fd);
    // Without a use of the count the compiler could drop the counting.
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
}

BENCHMARK(BM_PlainReadCountingLines)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAnswerFile)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
