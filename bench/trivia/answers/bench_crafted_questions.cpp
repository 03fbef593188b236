// Questions crafted to collide under the index's former, unkeyed hash (2^18 of 144 units share
// one hash there) against ordinary questions of the same shape: what /loadanswer reads (a
// one-line file, then 10,000 such pairs learned into Custom.dat), learning those pairs one by one,
// and a lookup among 100,000 of them. Under the keyed hash both kinds must cost the same.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/utf16.h"
#include "shared/ratio_report.h"
#include "support/colliding_questions.h"
#include "support/temp_folder.h"
#include "trivia/answers/answer_files.h"
#include "trivia/answers/answer_list.h"

namespace quizzle {
namespace {

constexpr std::size_t LearnedPairs = 10'000;
constexpr std::size_t LookedUpAmong = 100'000;

// Lower-case ASCII questions of the crafted length, chosen at random.
std::u16string OrdinaryQuestion(std::mt19937& random) {
  std::u16string question(testing::CollidingQuestions::Length, u'a');
  for (char16_t& unit : question) unit = static_cast<char16_t>(u'a' + random() % 26);
  return question;
}

// The questions of one kind, the first `count` of them.
std::vector<std::u16string> Questions(bool crafted, std::size_t count) {
  static const testing::CollidingQuestions colliding;
  std::mt19937 random(5);
  std::vector<std::u16string> questions;
  for (std::size_t n = 0; n < count; ++n)
    questions.push_back(crafted ? colliding.Question(n) : OrdinaryQuestion(random));
  return questions;
}

// A Trivia folder as /loadanswer finds it: the file asked for, and the learned pairs.
class LearnedFolder {
 public:
  explicit LearnedFolder(bool crafted) {
    std::ofstream(folder_.path() / "One.txt", std::ios::binary) << "Only question|Only answer\r\n";
    std::ofstream custom(folder_.path() / "Custom.dat", std::ios::binary);
    for (const std::u16string& question : Questions(crafted, LearnedPairs))
      custom << platform::ToUtf8(question) << "|answer\r\n";
  }
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  testing::TempFolder folder_;
};

void Load(benchmark::State& state, bool crafted) {
  const LearnedFolder folder(crafted);
  AnswerList list;
  for (auto _ : state) {
    list.ResetList();
    LoadAnswerFile(list, folder.path(), u"One.txt");
    LoadAnswerFile(list, folder.path(), CustomFileName);
    benchmark::DoNotOptimize(list.EntryCount());
  }
}

void Learn(benchmark::State& state, bool crafted) {
  std::vector<std::u16string> entries = Questions(crafted, LearnedPairs);
  for (std::u16string& entry : entries) entry += u"|answer";
  AnswerList list;
  for (auto _ : state) {
    list.ResetList();
    for (const std::u16string& entry : entries) list.AppendEntry(entry);
    benchmark::DoNotOptimize(list.EntryCount());
  }
}

void Find(benchmark::State& state, bool crafted) {
  const std::vector<std::u16string> questions = Questions(crafted, LookedUpAmong);
  AnswerList list;
  list.ResetList();
  {
    const AnswerList::Bulk bulk(list);
    for (const std::u16string& question : questions) list.AppendEntry(question + u"|answer");
  }
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.FindQuestion(questions[next]));
    next = (next + 7919) % questions.size();
  }
}

void BM_LoadCrafted(benchmark::State& state) { Load(state, true); }
void BM_LoadOrdinary(benchmark::State& state) { Load(state, false); }
void BM_LearnCrafted(benchmark::State& state) { Learn(state, true); }
void BM_LearnOrdinary(benchmark::State& state) { Learn(state, false); }
void BM_FindCrafted(benchmark::State& state) { Find(state, true); }
void BM_FindOrdinary(benchmark::State& state) { Find(state, false); }

BENCHMARK(BM_LoadCrafted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOrdinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LearnCrafted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LearnOrdinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindCrafted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindOrdinary)->Unit(benchmark::kMicrosecond);

void PrintRatios(const bench::RatioReport& report) {
  report.PrintRatio("loadanswer's reads, 10,000 learned: crafted / ordinary", "BM_LoadCrafted", "BM_LoadOrdinary");
  report.PrintRatio("learning 10,000 one by one: crafted / ordinary", "BM_LearnCrafted", "BM_LearnOrdinary");
  report.PrintRatio("a lookup among 100,000: crafted / ordinary", "BM_FindCrafted", "BM_FindOrdinary");
}

}  // namespace
}  // namespace quizzle

int main(int argc, char** argv) { return quizzle::bench::RunWithRatios(argc, argv, quizzle::PrintRatios); }
