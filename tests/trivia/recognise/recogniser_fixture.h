#pragma once
// A recogniser's surroundings for one test: a trivia core with scripted draws, recorded sleeps,
// a recording bot, a Trivia folder of the test's own and the shared pending strings emptied before and after.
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
#include "trivia/trivia_core.h"

namespace quizzle::testing {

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
  // The core, working in `triviaFolder` as it is now.
  TriviaCore& Context() {
    core.triviaFolder = triviaFolder;
    return core;
  }
  std::vector<std::u16string> Entries() const {
    std::vector<std::u16string> entries;
    for (std::size_t i = 0; i < answers.EntryCount(); ++i) entries.emplace_back(answers.Entry(i));
    return entries;
  }
  // Custom.dat as text; "" when it was never written.
  std::u16string CustomText() const { return platform::FromUtf8(root.Read("Trivia/Custom.dat")); }

  TempFolder root;
  std::filesystem::path triviaFolder = root.path() / "Trivia";
  PendingStrings& pending = SharedPending();
  RecordingBot bot;
  ScriptedRandomSource random = ScriptedRandomSource::Always(GateFraction(1));
  RecordingSleeper sleeper;
  TriviaCore core{triviaFolder, bot, random, sleeper};
  AnswerList& answers = core.AnswerList;
  TimingValues& timing = core.timing;
  TrustedBots& triviaBots = core.triviaBots;
};

}  // namespace quizzle::testing
