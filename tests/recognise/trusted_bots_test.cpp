/*
 * Checks the list of senders that may ask questions in three stages: parsing the comma-separated
 * setting, matching a sender against it, and keeping it in the per-user store. The parsing table
 * also feeds each SettingText back through the parser, so writing and reading must agree. The
 * store tests redirect XDG_CONFIG_HOME to a temporary folder before they save or load.
 */
#include "recognise/trusted_bots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "platform/failure.h"

namespace quizzle::testing {

// A row of the table below (outside the unnamed namespace so that PrintTo finds it).
struct ParseCase {
  // A `const char*` meets the constraint on PrintTo in case_name.h; a std::u16string or
  // std::string would not.
  const char* name;
  std::u16string setting;
  std::vector<std::u16string> names;
};

namespace {

class TrustedBotsParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TrustedBotsParse, KeepsTheNamedSenders) {
  const ParseCase& c = GetParam();
  const TrustedBots bots(c.setting);
  EXPECT_EQ(bots.Names(), c.names);
  EXPECT_EQ(TrustedBots(bots.SettingText()).Names(), c.names) << "the setting text reads back the same";
}

// Only blanks around a name are dropped: "Quiz Master" keeps its inner space. A setting of nothing
// but separators equals an empty one.
INSTANTIATE_TEST_SUITE_P(
    Setting, TrustedBotsParse,
    ::testing::Values(ParseCase{"empty", u"", {}},
                      ParseCase{"one", u"TriviaBot", {u"TriviaBot"}},
                      ParseCase{"blanks_dropped", u"  TriviaBot ,\tQuiz Master  ", {u"TriviaBot", u"Quiz Master"}},
                      ParseCase{"empty_names_dropped", u",TriviaBot,, ,QuizMaster,", {u"TriviaBot", u"QuizMaster"}},
                      ParseCase{"only_separators", u" , ,", {}}),
    CaseName{});

TEST(TrustedBots, MayAskComparesIgnoringCase) {
  const TrustedBots bots(u"TriviaBot,QuizMaster");
  EXPECT_TRUE(bots.MayAsk(u"triviabot"));
  EXPECT_TRUE(bots.MayAsk(u"QUIZMASTER"));
  // The whole name has to match; beginning with a listed name is not enough.
  EXPECT_FALSE(bots.MayAsk(u"TriviaBot2"));
  EXPECT_FALSE(bots.MayAsk(u""));
  EXPECT_TRUE(TrustedBots().MayAsk(u"anyone")) << "an empty list lets every sender ask";
  EXPECT_EQ(bots.SettingText(), u"TriviaBot,QuizMaster");
}

// Points the per-user settings store at a folder of this test's own.
class TrustedBotsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path is the same on every run, so leftovers of an interrupted run are cleared first.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    // This folder is not created here, so the first Load finds no store and Save starts without
    // its folder.
    Use(root_ / "config");
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(root_);
  }
  // The final 1 overwrites an existing value, which lets a test call Use again after SetUp.
  static void Use(const std::filesystem::path& configHome) { setenv("XDG_CONFIG_HOME", configHome.c_str(), 1); }

  std::filesystem::path root_ = std::filesystem::temp_directory_path() / "quizzle-recognise-trusted-bots";
};

TEST_F(TrustedBotsStore, SavedNamesLoadBack) {
  EXPECT_TRUE(TrustedBots::Load().IsEmpty()) << "nothing stored yet";
  TrustedBots(u" TriviaBot , QuizMaster").Save();
  EXPECT_EQ(TrustedBots::Load().Names(), (std::vector<std::u16string>{u"TriviaBot", u"QuizMaster"}));
}

TEST_F(TrustedBotsStore, UnwritableStoreFailsToSaveAndLoadsEmpty) {
  // A plain file where the configuration folder should be: nothing can be kept below it.
  const std::filesystem::path blocker = root_ / "blocker";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // store is pointed below it.
  std::ofstream(blocker) << "not a folder";
  Use(blocker / "config");
  // A file in the path stops even the superuser, whom permission bits would not.
  EXPECT_THROW(TrustedBots(u"TriviaBot").Save(), Failure);
  EXPECT_TRUE(TrustedBots::Load().IsEmpty());
}

}  // namespace
}  // namespace quizzle::testing
