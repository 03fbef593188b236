// Looking questions up in large answer lists through the talk recogniser, beside searches
// measured in the same run: a std::unordered_map of the lower-cased questions (what an index
// would be without one of its own), the literal search, which copies and lower-cases every entry,
// and a scan over question keys lowered in advance. 20,000 distinct questions are asked in turn,
// so that a lookup meets the memory of a large list as a long game does; the index's keyed hash
// is timed beside the unkeyed one it replaced.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "trivia/answers/answer_list.h"
#include "platform/lower_case.h"
#include "platform/utf16.h"
#include "trivia/recognise/recognisers.h"
#include "shared/ratio_report.h"
#include "shared/trivia_entries.h"
#include "support/colliding_questions.h"

namespace quizzle {
namespace {

constexpr std::size_t AskedCount = 20'000;  // questions asked in turn, spread over the list

struct Lists {
  AnswerList list;
  std::vector<std::u16string> loweredKeys;                          // for the scan baseline
  std::unordered_map<std::u16string_view, std::size_t> firstOfKey;  // lowered question -> first position
  std::vector<std::u16string> hits;        // questions of entries, in capitals as bots ask them
  std::vector<std::u16string> middleHits;  // the same of entries halfway down the list
  std::vector<std::u16string> misses;      // questions of the same shape that no entry holds
};

std::u16string Capitals(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 0x20);
  }
  return text;
}

Lists& ListsOf(std::size_t count) {
  static std::map<std::size_t, Lists> built;
  Lists& lists = built[count];
  if (lists.list.EntryCount() != 0) return lists;
  bench::TriviaEntries entries(42);
  lists.list.ResetList();
  std::string asked;
  const std::size_t every = std::max<std::size_t>(1, count / AskedCount);  // every entry of a short list
  for (std::size_t i = 0; i < count; ++i) {
    const bool sampled = i % every == every / 2;
    const bool middle = i >= count / 2 && i < count / 2 + 16;
    lists.list.AppendEntry(platform::FromUtf8(entries.Next(sampled || middle ? &asked : nullptr)));
    if (sampled && lists.hits.size() < AskedCount) lists.hits.push_back(Capitals(platform::FromUtf8(asked)));
    if (middle) lists.middleHits.push_back(Capitals(platform::FromUtf8(asked)));
  }
  for (std::size_t i = 0; i < AskedCount; ++i) lists.misses.push_back(platform::FromUtf8(entries.Unknown()));
  // Asked in a shuffled order: a baseline that runs only a few questions still meets them all
  // over the list, not only those near its start.
  std::shuffle(lists.hits.begin(), lists.hits.end(), std::mt19937(1));
  lists.loweredKeys.reserve(count);
  for (std::size_t i = 0; i < count; ++i) lists.loweredKeys.push_back(platform::LowerCase(lists.list.QuestionPart(i)));
  lists.firstOfKey.reserve(count);
  for (std::size_t i = 0; i < count; ++i) lists.firstOfKey.try_emplace(lists.loweredKeys[i], i);
  return lists;
}

const std::vector<std::u16string>& Asked(const Lists& lists, bool hit) { return hit ? lists.hits : lists.misses; }

// A scan's cost grows with the position of the match: its hits are questions halfway down the
// list, what a hit costs it on average.
const std::vector<std::u16string>& AskedOfScan(const Lists& lists, bool hit) {
  return hit ? lists.middleHits : lists.misses;
}

class AnsweringDraw : public platform::RandomSource {
 public:
  void ReseedFromClock() override {}
  float NextFraction() override { return 0.0f; }  // gate draw 1: answer
};

class NoWait : public platform::Sleeper {
 public:
  void SleepMilliseconds(std::int32_t) override {}
};

class NoOpBot : public BotObject {
 public:
  void addchat(std::int32_t, std::u16string_view) override {}
  void Send(std::u16string_view text) override { benchmark::DoNotOptimize(text.data()); }
};

void ThroughTalkRecogniser(benchmark::State& state, bool hit) {
  Lists& lists = ListsOf(static_cast<std::size_t>(state.range(0)));
  std::vector<std::u16string> lines;
  for (const std::u16string& question : Asked(lists, hit)) lines.push_back(u"Q #1: " + question);
  NoOpBot bot;
  AnsweringDraw random;
  NoWait sleeper;
  PendingStrings pending;
  const TimingValues noDelay;
  const TrustedBots anyone;
  const std::filesystem::path noFolder;
  const RecogniserContext context{lists.list, pending, bot, noDelay, random, sleeper, anyone, noFolder};
  std::size_t next = 0;
  for (auto _ : state) {
    HandleTalkLine(lines[next], u"TriviaBot", context);
    benchmark::DoNotOptimize(pending.PendingQuestion.data());
    next = (next + 1) % lines.size();
  }
  if (hit != pending.PendingQuestion.empty()) state.SkipWithError("the question was not treated as expected");
}

// Every entry split into new strings, both questions lower-cased into new strings, then compared.
std::optional<std::size_t> LiteralSearch(const AnswerList& list, std::u16string_view question) {
  for (std::size_t position = 0; position < list.EntryCount(); ++position) {
    const std::u16string entry(list.Entry(position));
    const std::size_t bar = entry.find(u'|');
    if (bar == std::u16string::npos) continue;
    const std::u16string entryQuestion = entry.substr(0, bar);
    const std::u16string entryAnswer = entry.substr(bar + 1);
    benchmark::DoNotOptimize(entryAnswer.data());
    if (platform::LowerCase(entryQuestion) == platform::LowerCase(question)) return position;
  }
  return std::nullopt;
}

// The question lowered once, then compared with every key of its length.
std::optional<std::size_t> PreLoweredScan(const std::vector<std::u16string>& keys, std::u16string_view question) {
  const std::u16string lowered = platform::LowerCase(question);
  for (std::size_t position = 0; position < keys.size(); ++position) {
    if (keys[position] == lowered) return position;
  }
  return std::nullopt;
}

// `questions(lists, hit)` chooses what is asked.
template <class Questions, class Search>
void Baseline(benchmark::State& state, bool hit, Questions questions, Search search) {
  const Lists& lists = ListsOf(static_cast<std::size_t>(state.range(0)));
  const std::vector<std::u16string>& asked = questions(lists, hit);
  std::size_t next = 0;
  for (auto _ : state) {
    const std::optional<std::size_t> found = search(lists, asked[next]);
    benchmark::DoNotOptimize(found);
    if (found.has_value() != hit) state.SkipWithError("the question was not treated as expected");
    next = (next + 1) % asked.size();
  }
}

// A hash map's lookup: the question lowered into a new string, then looked up.
std::optional<std::size_t> MapLookup(const Lists& lists, std::u16string_view question) {
  const auto found = lists.firstOfKey.find(platform::LowerCase(question));
  return found == lists.firstOfKey.end() ? std::nullopt : std::optional(found->second);
}

// The hash of each asked question alone, keyed as the index hashes and unkeyed as it did.
template <class Hash>
void HashEach(benchmark::State& state, Hash hash) {
  const std::vector<std::u16string>& asked = ListsOf(static_cast<std::size_t>(state.range(0))).hits;
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(hash(asked[next]));
    next = next + 1 == asked.size() ? 0 : next + 1;
  }
}

void BM_KeyedHash(benchmark::State& state) {
  const platform::HashKey key = platform::RandomHashKey();
  HashEach(state, [&key](std::u16string_view question) { return platform::HashIgnoringCase(question, key); });
}
void BM_UnkeyedHash(benchmark::State& state) {
  HashEach(state, [](std::u16string_view question) { return testing::UnkeyedHash(question); });
}

void BM_TalkHit(benchmark::State& state) { ThroughTalkRecogniser(state, true); }
void BM_TalkMiss(benchmark::State& state) { ThroughTalkRecogniser(state, false); }
auto Index = [](const Lists& lists, std::u16string_view q) { return lists.list.FindQuestion(q); };
auto Literal = [](const Lists& lists, std::u16string_view q) { return LiteralSearch(lists.list, q); };
auto Scan = [](const Lists& lists, std::u16string_view q) { return PreLoweredScan(lists.loweredKeys, q); };
void BM_IndexHit(benchmark::State& state) { Baseline(state, true, Asked, Index); }
void BM_IndexMiss(benchmark::State& state) { Baseline(state, false, Asked, Index); }
void BM_MapHit(benchmark::State& state) { Baseline(state, true, Asked, MapLookup); }
void BM_MapMiss(benchmark::State& state) { Baseline(state, false, Asked, MapLookup); }
void BM_LiteralHit(benchmark::State& state) { Baseline(state, true, AskedOfScan, Literal); }
void BM_LiteralMiss(benchmark::State& state) { Baseline(state, false, AskedOfScan, Literal); }
void BM_PreLoweredScanHit(benchmark::State& state) { Baseline(state, true, AskedOfScan, Scan); }
void BM_PreLoweredScanMiss(benchmark::State& state) { Baseline(state, false, AskedOfScan, Scan); }

constexpr std::int64_t Sizes[] = {10'000, 1'000'000, 4'000'000};

void ListSizes(benchmark::internal::Benchmark* run) {
  for (const std::int64_t size : Sizes) run->Arg(size);
  run->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_TalkHit)->Apply(ListSizes);
BENCHMARK(BM_TalkMiss)->Apply(ListSizes);
BENCHMARK(BM_IndexHit)->Apply(ListSizes);
BENCHMARK(BM_IndexMiss)->Apply(ListSizes);
BENCHMARK(BM_MapHit)->Apply(ListSizes);
BENCHMARK(BM_MapMiss)->Apply(ListSizes);
BENCHMARK(BM_KeyedHash)->Arg(1'000'000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_UnkeyedHash)->Arg(1'000'000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PreLoweredScanHit)->Apply(ListSizes);
BENCHMARK(BM_PreLoweredScanMiss)->Apply(ListSizes);
BENCHMARK(BM_LiteralHit)->Apply(ListSizes);
BENCHMARK(BM_LiteralMiss)->Apply(ListSizes);

void PrintRatios(const bench::RatioReport& report) {
  const auto print = [](const std::string& label, double value) {
    std::printf("  %-58s %10.2f\n", label.c_str(), value);
  };
  for (const char* kind : {"Hit", "Miss"}) {
    for (const std::int64_t size : Sizes) {
      const std::string arg = "/" + std::to_string(size);
      const std::string talk = std::string("BM_Talk") + kind + arg;
      const std::string index = std::string("BM_Index") + kind + arg;
      print(talk + ": microseconds per question", report.Seconds(talk) * 1e6);
      print(index + ": microseconds per question", report.Seconds(index) * 1e6);
      report.PrintRatio(std::string("unordered_map of lowered keys / index, ") + kind + arg,
                        std::string("BM_Map") + kind + arg, index);
      report.PrintRatio(std::string("literal search / talk with index, ") + kind + arg,
                        std::string("BM_Literal") + kind + arg, talk);
      report.PrintRatio(std::string("pre-lowered scan / talk with index, ") + kind + arg,
                        std::string("BM_PreLoweredScan") + kind + arg, talk);
    }
    for (const char* through : {"Talk", "Index"}) {
      const std::string name = std::string("BM_") + through + kind;
      report.PrintRatio(std::string(through) + " 4M / 10k entries, " + kind, name + "/4000000", name + "/10000");
      report.PrintRatio(std::string(through) + " 4M / 1M entries, " + kind, name + "/4000000", name + "/1000000");
    }
  }
  report.PrintRatio("keyed hash / the former unkeyed hash, per question", "BM_KeyedHash/1000000",
                    "BM_UnkeyedHash/1000000");
}

}  // namespace
}  // namespace quizzle

int main(int argc, char** argv) { return quizzle::bench::RunWithRatios(argc, argv, quizzle::PrintRatios); }
