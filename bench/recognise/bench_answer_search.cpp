// Looking a question up in a large answer list through the talk recogniser, beside the
// straightforward search that copies and lower-cases every entry.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "answers/answer_list.h"
#include "platform/lower_case.h"
#include "platform/utf16.h"
#include "recognise/recognisers.h"
#include "trivia/trivia_core.h"

namespace quizzle {
namespace {

// Entries of about sixty characters whose questions differ early and in length (20 to 60
// characters of wording), as real lists do.
std::u16string QuestionOf(std::size_t i) {
  static const std::string wording =
      "which famous painter lived in this small town by the sea before moving to the capital";
  const std::size_t length = (i * 7919) % 41 + 20;
  return platform::FromUtf8("Q" + std::to_string(i) + " " + wording.substr(0, length) + "?");
}

AnswerList& ListOf(std::size_t count) {
  static std::map<std::size_t, AnswerList> lists;
  AnswerList& list = lists[count];
  if (list.EntryCount() == 0) {
    list.ResetList();
    for (std::size_t i = 0; i < count; ++i) {
      list.AppendEntry(QuestionOf(i) + u"|Answer " + platform::FromUtf8(std::to_string(i)));
    }
  }
  return list;
}

// The last entry's question, or one that differs from it only in its last character: the miss
// is as long as many entries, so the pass has to compare them, not only skip them.
std::u16string Asked(std::size_t count, bool hitsLast) {
  std::u16string question = QuestionOf(count - 1);
  if (!hitsLast) question.back() = u'!';
  return question;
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

void ThroughTalkRecogniser(benchmark::State& state, bool hitsLast) {
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  const std::u16string line = u"Q #1: " + Asked(count, hitsLast);
  NoOpBot bot;
  AnsweringDraw random;
  NoWait sleeper;
  TriviaCore trivia{{}, bot, random, sleeper};  // no delay, anyone may ask
  trivia.AnswerList = ListOf(count);
  for (auto _ : state) {
    HandleTalkLine(line, u"TriviaBot", trivia);
    benchmark::DoNotOptimize(trivia.pending.PendingQuestion.data());
  }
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

void LiteralSteps(benchmark::State& state, bool hitsLast) {
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  const AnswerList& list = ListOf(count);
  const std::u16string question = Asked(count, hitsLast);
  for (auto _ : state) benchmark::DoNotOptimize(LiteralSearch(list, question));
}

void BM_TalkMiss(benchmark::State& state) { ThroughTalkRecogniser(state, false); }
void BM_TalkHitLast(benchmark::State& state) { ThroughTalkRecogniser(state, true); }
void BM_LiteralMiss(benchmark::State& state) { LiteralSteps(state, false); }
void BM_LiteralHitLast(benchmark::State& state) { LiteralSteps(state, true); }

void ListSizes(benchmark::internal::Benchmark* run) {
  run->Arg(32768)->Arg(1000000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_TalkMiss)->Apply(ListSizes);
BENCHMARK(BM_TalkHitLast)->Apply(ListSizes);
BENCHMARK(BM_LiteralMiss)->Apply(ListSizes);
BENCHMARK(BM_LiteralHitLast)->Apply(ListSizes);

}  // namespace
}  // namespace quizzle

BENCHMARK_MAIN();
