// Loading an answer file of a million realistic entries, index included, next to the cheapest
// pass over the same bytes: large reads counting the line ends with memchr, as `wc -l` does.
// The same entries are loaded from a Windows-1252 file and from a UTF-8 file with the mark. The
// list's own memory is what the process's resident memory grows by over the first load.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "trivia/answers/answer_files.h"
#include "trivia/answers/answer_list.h"
#include "platform/text_file.h"
#include "platform/utf16.h"
#include "shared/ratio_report.h"
#include "shared/trivia_entries.h"
#include "support/temp_folder.h"

namespace {

constexpr std::int64_t Lines = 1'000'000;

class AnswerFiles {
 public:
  AnswerFiles() {
    std::ofstream eightBit(folder_.path() / Windows1252, std::ios::binary);
    std::ofstream utf8(folder_.path() / Utf8, std::ios::binary);
    utf8 << "\xEF\xBB\xBF";
    quizzle::bench::TriviaEntries entries(7);
    for (std::int64_t i = 0; i < Lines; ++i) {
      const std::string entry = entries.Next();
      utf8 << entry << "\r\n";
      eightBit << quizzle::platform::EncodeWindows1252(quizzle::platform::FromUtf8(entry)) << "\r\n";
    }
  }
  const std::filesystem::path& folder() const { return folder_.path(); }

  static constexpr const char* Windows1252 = "answers-1252.txt";
  static constexpr const char* Utf8 = "answers-utf8.txt";

 private:
  quizzle::testing::TempFolder folder_;
};

const AnswerFiles& Files() {
  static const AnswerFiles files;
  return files;
}

// The process's resident memory: its growth over one load is the memory the list holds, in
// whatever pages it got (the large arrays do not come from the heap).
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The highest resident memory since ForgetPeak(), or 0 when the system does not say.
std::size_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stoul(line.substr(6)) * 1024;  // in kB
  }
  return 0;
}

// Starts the peak afresh from what is resident now; false when the system does not allow it.
bool ForgetPeak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush); }

double listPerUtf16 = 0;  // of the last load measured, for the ratios
double peakPerUtf16 = 0;  // the same for the highest memory while it loaded (transient arrays too)

void Load(benchmark::State& state, const char* name) {
  const std::u16string wideName = quizzle::platform::FromUtf8(name);
  const auto fileBytes = std::filesystem::file_size(Files().folder() / name);
  quizzle::AnswerList list;
  {
    const std::size_t before = ResidentBytes();
    const bool peakKnown = ForgetPeak();
    list.ResetList();
    quizzle::LoadAnswerFile(list, Files().folder(), wideName);
    const std::size_t listBytes = ResidentBytes() - before;
    const std::size_t peakBytes = peakKnown ? PeakResidentBytes() - before : 0;
    std::size_t textBytes = 0;
    for (std::size_t i = 0; i < list.EntryCount(); ++i) textBytes += list.Entry(i).size() * sizeof(char16_t);
    listPerUtf16 = static_cast<double>(listBytes) / static_cast<double>(textBytes);
    peakPerUtf16 = peakKnown ? static_cast<double>(peakBytes) / static_cast<double>(textBytes) : NAN;
    state.counters["ListBytes"] = static_cast<double>(listBytes);
    state.counters["Utf16Bytes"] = static_cast<double>(textBytes);
    state.counters["ListPerUtf16"] = listPerUtf16;
  }
  for (auto _ : state) {
    state.PauseTiming();
    list.EraseList();  // giving a million entries back is no part of loading them
    state.ResumeTiming();
    list.ResetList();
    quizzle::LoadAnswerFile(list, Files().folder(), wideName);
    benchmark::DoNotOptimize(list.EntryCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
}

void CountLines(benchmark::State& state, const char* name) {
  const auto file = Files().folder() / name;
  const auto fileBytes = std::filesystem::file_size(file);
  constexpr std::size_t BlockBytes = 1 << 20;
  const std::unique_ptr<char[]> block(new char[BlockBytes]);
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    std::size_t lines = 0;
    for (ssize_t got; (got = ::read(fd, block.get(), BlockBytes)) > 0;) {
      const char* at = block.get();
      const char* const end = at + got;
      while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at))))) {
        ++lines;
        ++at;
      }
    }
    ::close(fd);
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
}

void BM_LineCountWindows1252(benchmark::State& state) { CountLines(state, AnswerFiles::Windows1252); }
void BM_LineCountUtf8(benchmark::State& state) { CountLines(state, AnswerFiles::Utf8); }
void BM_LoadWindows1252(benchmark::State& state) { Load(state, AnswerFiles::Windows1252); }
void BM_LoadUtf8(benchmark::State& state) { Load(state, AnswerFiles::Utf8); }

BENCHMARK(BM_LineCountWindows1252)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineCountUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWindows1252)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUtf8)->Unit(benchmark::kMillisecond);

void PrintRatios(const quizzle::bench::RatioReport& report) {
  report.PrintRatio("load / line count, Windows-1252", "BM_LoadWindows1252", "BM_LineCountWindows1252");
  report.PrintRatio("load / line count, UTF-8 with mark", "BM_LoadUtf8", "BM_LineCountUtf8");
  report.PrintRatio("load UTF-8 with mark / load Windows-1252", "BM_LoadUtf8", "BM_LoadWindows1252");
  std::printf("  %-58s %10.2f\n", "list with index / entries' UTF-16 bytes (last load)", listPerUtf16);
  std::printf("  %-58s %10.2f\n", "peak while loading / entries' UTF-16 bytes (last load)", peakPerUtf16);
}

}  // namespace

int main(int argc, char** argv) { return quizzle::bench::RunWithRatios(argc, argv, PrintRatios); }
