// Loading an answer file of a million realistic entries, index included, next to the cheapest
// passes over the same bytes: the system's `wc -l` itself, run as a program on the file, and a
// line count of large reads, sixteen bytes at a time. Whole processes too: chathost replaying
// a /loadanswer of the file in a fresh process (the first load of a session), against `wc -l`,
// one after another and each after the machine was idle for a while.
// The same entries are loaded from a Windows-1252 file and from a UTF-8 file with the mark. The
// list's own memory is what the process's resident memory grows by over the first load.
#include <benchmark/benchmark.h>
#include <emmintrin.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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
    std::ofstream(folder_.path() / OneLine, std::ios::binary) << "Only question|Only answer\r\n";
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
  static constexpr const char* OneLine = "one-line.txt";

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

// Processor time of the whole process, all threads.
double ProcessorSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The least processor time one load took on all its threads, Windows-1252: what the threads it
// is spread over cost the machine, beside the time a user waits.
double leastLoadProcessorSeconds = INFINITY;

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
    const double processorBefore = ProcessorSeconds();
    list.ResetList();
    quizzle::LoadAnswerFile(list, Files().folder(), wideName);
    benchmark::DoNotOptimize(list.EntryCount());
    if (name == std::string_view(AnswerFiles::Windows1252)) {
      leastLoadProcessorSeconds = std::min(leastLoadProcessorSeconds, ProcessorSeconds() - processorBefore);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
}

// Line feeds counted sixteen bytes at a time, the counts of a block added up every 255 blocks.
std::size_t CountFeeds(const char* bytes, std::size_t size) {
  std::size_t feeds = 0, at = 0;
  const __m128i feed = _mm_set1_epi8('\n');
  while (at + 16 <= size) {
    __m128i counts = _mm_setzero_si128();
    for (int round = 0; round < 255 && at + 16 <= size; ++round, at += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
      counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(block, feed));
    }
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    feeds += static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
  }
  for (; at < size; ++at) feeds += bytes[at] == '\n';
  return feeds;
}

void CountLines(benchmark::State& state, const char* name) {
  const auto file = Files().folder() / name;
  const auto fileBytes = std::filesystem::file_size(file);
  constexpr std::size_t BlockBytes = 1 << 17;
  const std::unique_ptr<char[]> block(new char[BlockBytes]);
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    std::size_t lines = 0;
    for (ssize_t got; (got = ::read(fd, block.get(), BlockBytes)) > 0;)
      lines += CountFeeds(block.get(), static_cast<std::size_t>(got));
    ::close(fd);
    if (lines != Lines) state.SkipWithError("miscounted the lines");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
}

// Runs `program` with `arguments` and the environment `environment` (NAME=VALUE), its output
// thrown away, and waits for it to end.
void RunProgram(benchmark::State& state, const std::string& program, std::vector<std::string> arguments,
                const std::vector<std::string>& environment = {}) {
  arguments.insert(arguments.begin(), program);
  std::vector<char*> argv, envp;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = environment;
  for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  int status = 0;
  if (posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0 ||
      ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    state.SkipWithError(("running " + program + " failed").c_str());
  }
  posix_spawn_file_actions_destroy(&actions);
}

void SystemLineCount(benchmark::State& state, const char* name) {
  const std::string file = (Files().folder() / name).string();
  for (auto _ : state) RunProgram(state, "wc", {"-l", file});
}

// chathost in a fresh process, replaying a /loadanswer of `name` (the plug-in module copied into
// a folder of its own, whose Trivia folder holds the files), with settings in that folder too.
void ReplayedLoad(benchmark::State& state, const char* name, bool afterIdle = false) {
  static const quizzle::testing::TempFolder home;
  const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  std::filesystem::copy_file(bin / "Quizzle.so", home.path() / "Quizzle.so",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::create_directories(home.path() / "Trivia");
  const auto answers = home.path() / "Trivia" / name;
  if (!std::filesystem::exists(answers)) std::filesystem::create_hard_link(Files().folder() / name, answers);
  const auto transcript =
      home.Write(std::string(name) + ".replay", "start\ntype /loadanswer " + std::string(name) + "\n");
  const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + (home.path() / "config").string(),
                                                "XDG_DATA_HOME=" + (home.path() / "data").string()};
  for (auto _ : state) {
    if (afterIdle) {
      // Long enough for the memory the runs before gave back to be returned to the host, as it is
      // before the first load of a session on this kind of virtual machine.
      state.PauseTiming();
      std::this_thread::sleep_for(std::chrono::seconds(6));
      state.ResumeTiming();
    }
    RunProgram(state, (bin / "chathost").string(),
               {"--plugin", (home.path() / "Quizzle.so").string(), "--replay", transcript.string()}, environment);
  }
}

void BM_LineCountWindows1252(benchmark::State& state) { CountLines(state, AnswerFiles::Windows1252); }
void BM_LineCountUtf8(benchmark::State& state) { CountLines(state, AnswerFiles::Utf8); }
void BM_WcLinesWindows1252(benchmark::State& state) { SystemLineCount(state, AnswerFiles::Windows1252); }
void BM_WcLinesUtf8(benchmark::State& state) { SystemLineCount(state, AnswerFiles::Utf8); }
void BM_LoadWindows1252(benchmark::State& state) { Load(state, AnswerFiles::Windows1252); }
void BM_LoadUtf8(benchmark::State& state) { Load(state, AnswerFiles::Utf8); }
void BM_ChathostLoadWindows1252(benchmark::State& state) { ReplayedLoad(state, AnswerFiles::Windows1252); }
void BM_ChathostLoadOneLine(benchmark::State& state) { ReplayedLoad(state, AnswerFiles::OneLine); }
void BM_ChathostLoadAfterIdle(benchmark::State& state) { ReplayedLoad(state, AnswerFiles::Windows1252, true); }

BENCHMARK(BM_LineCountWindows1252)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineCountUtf8)->Unit(benchmark::kMillisecond);
// Other processes: their time is the wall clock's, this one's own processor time being nil.
BENCHMARK(BM_WcLinesWindows1252)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WcLinesUtf8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadWindows1252)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChathostLoadWindows1252)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChathostLoadOneLine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChathostLoadAfterIdle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void PrintRatios(const quizzle::bench::RatioReport& report) {
  report.PrintRatio("load / wc -l, Windows-1252", "BM_LoadWindows1252", "BM_WcLinesWindows1252/real_time");
  report.PrintRatio("load / wc -l, UTF-8 with mark", "BM_LoadUtf8", "BM_WcLinesUtf8/real_time");
  report.PrintRatio("load / 16-byte line count, Windows-1252", "BM_LoadWindows1252", "BM_LineCountWindows1252");
  report.PrintRatio("load / 16-byte line count, UTF-8 with mark", "BM_LoadUtf8", "BM_LineCountUtf8");
  report.PrintRatio("wc -l / 16-byte line count, Windows-1252", "BM_WcLinesWindows1252/real_time",
                    "BM_LineCountWindows1252");
  report.PrintRatio("load UTF-8 with mark / load Windows-1252", "BM_LoadUtf8", "BM_LoadWindows1252");
  report.PrintRatio("chathost --replay of a /loadanswer / wc -l, whole processes",
                    "BM_ChathostLoadWindows1252/real_time", "BM_WcLinesWindows1252/real_time");
  report.PrintRatio("the same, each after 6 s idle / wc -l", "BM_ChathostLoadAfterIdle/iterations:1/real_time",
                    "BM_WcLinesWindows1252/real_time");
  report.PrintRatio("the same, a one-line file (chathost's start) / wc -l", "BM_ChathostLoadOneLine/real_time",
                    "BM_WcLinesWindows1252/real_time");
  std::printf("  %-58s %10.2f\n", "load's processor time, all threads / wc -l, Windows-1252",
              leastLoadProcessorSeconds / report.Seconds("BM_WcLinesWindows1252/real_time"));
  std::printf("  %-58s %10.2f\n", "list with index / entries' UTF-16 bytes (last load)", listPerUtf16);
  std::printf("  %-58s %10.2f\n", "peak while loading / entries' UTF-16 bytes (last load)", peakPerUtf16);
}

}  // namespace

int main(int argc, char** argv) { return quizzle::bench::RunWithRatios(argc, argv, PrintRatios); }
