/*
 * Replaces chance, time and the host's bot with scripted or recording objects, and joins them in a
 * fixture that builds the RecogniserContext. A test fills the answers and the pending question
 * through Load and AskedByTriviaBot, runs a recogniser on Context(), then reads what the bot, the
 * sleeper, the answer list and Custom.dat hold. `pending` refers to an object that outlives the
 * fixture, so strings left in it would reach the next test.
 */
#pragma once
// A recogniser's surroundings for one test: scripted draws, recorded sleeps, a recording bot,
// a Trivia folder of the test's own and the shared pending strings emptied before and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "answers/answer_list.h"
#include "platform/failure.h"
#include "platform/utf16.h"
#include "recognise/pending.h"
#include "recognise/recogniser_context.h"
#include "support/temp_folder.h"

namespace quizzle::testing {

// The fraction that makes RandomBetween(1, 10) draw `draw` (floor(r * 10) + 1).
constexpr float GateFraction(int draw) { return (static_cast<float>(draw) - 1.0f) / 10.0f + 0.05f; }

// Returns the given fractions in turn, then keeps repeating the last one.
class ScriptedRandom : public platform::RandomSource {
 public:
  // Fractions 0.1 and 0.9 come back as 0.1, 0.9, 0.9 and so on. At least one is required, since
  // size() - 1 wraps round for an empty list.
  explicit ScriptedRandom(std::vector<float> fractions) : fractions_(std::move(fractions)) {}
  void ReseedFromClock() override {}
  float NextFraction() override {
    // Throws before the index moves, so the script resumes at the same fraction once `failing` is
    // cleared.
    if (failing) throw std::runtime_error("random source broken");
    const float fraction = fractions_[std::min(next_, fractions_.size() - 1)];
    ++next_;
    return fraction;
  }
  bool failing = false;

 private:
  std::vector<float> fractions_;
  std::size_t next_ = 0;
};

class RecordingSleeper : public platform::Sleeper {
 public:
  // Adds up the requested time without waiting, so tests of long delays finish at once.
  void SleepMilliseconds(std::int32_t milliseconds) override { slept += milliseconds; }
  std::int64_t slept = 0;
};

struct PrintedLine {
  std::int32_t colour;
  std::u16string text;
  bool operator==(const PrintedLine&) const = default;
};

class RecordingBot : public BotObject {
 public:
  void addchat(std::int32_t colour, std::u16string_view text) override {
    // A refused call throws before it is recorded, so `printed` and `sent` hold accepted calls
    // only.
    if (failing) throw Failure(ErrorNumber::HostObjectFailed, "addchat refused");
    printed.push_back({colour, std::u16string(text)});
  }
  void Send(std::u16string_view text) override {
    if (failing) throw Failure(ErrorNumber::HostObjectFailed, "Send refused");
    sent.emplace_back(text);
  }
  std::vector<PrintedLine> printed;
  std::vector<std::u16string> sent;
  bool failing = false;
};

// googletest finds this through the argument's namespace and uses it in failure messages.
inline void PrintTo(const PrintedLine& line, std::ostream* out) {
  *out << "{" << line.colour << ", \"" << platform::ToUtf8(line.text) << "\"}";
}

inline const std::u16string Asker = u"TriviaBot";

class RecogniserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pending = {};
    std::filesystem::create_directories(triviaFolder);
  }
  void TearDown() override { pending = {}; }

  void Load(const std::vector<std::u16string>& entries) {
    answers.ResetList();
    for (const std::u16string& entry : entries) answers.AppendEntry(entry);
  }
  void AskedByTriviaBot(std::u16string_view question) {
    pending.PendingQuestion = question;
    pending.PendingQuestionSender = Asker;
  }
  RecogniserContext Context() {
    // The values are matched by position, so their order must follow RecogniserContext.
    return {answers, timing, triviaBots, bot, triviaFolder, random, sleeper, pending};
  }
  std::vector<std::u16string> Entries() const {
    std::vector<std::u16string> entries;
    for (std::size_t i = 0; i < answers.EntryCount(); ++i) entries.emplace_back(answers.Entry(i));
    return entries;
  }
  // Custom.dat as text; "" when it was never written.
  std::u16string CustomText() const { return platform::FromUtf8(root.Read("Trivia/Custom.dat")); }

  TempFolder root;
  // Initialised from `root`, so it must stay declared after it.
  std::filesystem::path triviaFolder = root.path() / "Trivia";
  PendingStrings& pending = SharedPending();
  AnswerList answers;
  TimingValues timing;
  // Starts with no names, which lets every sender ask.
  TrustedBots triviaBots;
  RecordingBot bot;
  // GateFraction(1) is 0.05 and floor(0.05 * 10) + 1 is 1, so every draw from 1 to 10 gives 1 by
  // default.
  ScriptedRandom random{{GateFraction(1)}};
  RecordingSleeper sleeper;
};

}  // namespace quizzle::testing
