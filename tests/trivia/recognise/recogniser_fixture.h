#pragma once
// A recogniser's surroundings for one test: an answer list and pending question, scripted draws,
// recorded sleeps, a recording bot and a Trivia folder of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "trivia/answers/answer_list.h"
#include "platform/failure.h"
#include "platform/utf16.h"
#include "support/recording_bot.h"
#include "support/recording_sleeper.h"
#include "support/scripted_random_source.h"
#include "support/temp_folder.h"
#include "trivia/recognise/recogniser_context.h"

namespace quizzle::testing {

inline const std::u16string Asker = u"TriviaBot";

class RecogniserTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(triviaFolder); }

  void Load(const std::vector<std::u16string>& entries) {
    answers.ResetList();
    for (const std::u16string& entry : entries) answers.AppendEntry(entry);
  }
  void AskedByTriviaBot(std::u16string_view question) {
    pending.PendingQuestion = question;
    pending.PendingQuestionSender = Asker;
  }
  // The recognisers' view of the fields below, `triviaFolder` as it is at each call.
  RecogniserContext Context() { return {answers, pending, bot, timing, random, sleeper, triviaBots, triviaFolder}; }
  std::vector<std::u16string> Entries() const {
    std::vector<std::u16string> entries;
    for (std::size_t i = 0; i < answers.EntryCount(); ++i) entries.emplace_back(answers.Entry(i));
    return entries;
  }
  // Custom.dat as text; "" when it was never written.
  std::u16string CustomText() const { return platform::FromUtf8(root.Read("Trivia/Custom.dat")); }

  TempFolder root;
  std::filesystem::path triviaFolder = root.path() / "Trivia";
  PendingStrings pending;
  RecordingBot bot;
  ScriptedRandomSource random = ScriptedRandomSource::Always(GateFraction(1));
  RecordingSleeper sleeper;
  AnswerList answers;
  TimingValues timing;
  TrustedBots triviaBots;
};

}  // namespace quizzle::testing
