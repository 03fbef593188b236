/*
 * Checks the list of senders who may ask questions: how it is read from a comma-separated text,
 * how a sender is matched against it, and how it passes through the settings store. Each parsed
 * list is also turned back into text and read again. The store tests run on temporary settings,
 * where Save and the static Load share nothing but the store.
 */
#include "trivia/recognise/trusted_bots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "support/case_name.h"
#include "support/temporary_settings.h"

namespace quizzle::testing {

// A row of the table below (outside the unnamed namespace so that PrintTo finds it).
struct ParseCase {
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

// Names are split at commas and lose the blanks and tabs around them, but keep those inside: "Quiz
// Master" stays one name. Pieces that are then empty are dropped, so ",TriviaBot,, ,QuizMaster,"
// gives two names.
INSTANTIATE_TEST_SUITE_P(
    Setting, TrustedBotsParse,
    ::testing::Values(ParseCase{"empty", u"", {}}, ParseCase{"one", u"TriviaBot", {u"TriviaBot"}},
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

using TrustedBotsStore = TemporarySettings;

TEST_F(TrustedBotsStore, SavedNamesLoadBack) {
  EXPECT_TRUE(TrustedBots::Load().IsEmpty()) << "nothing stored yet";
  TrustedBots(u" TriviaBot , QuizMaster").Save();
  EXPECT_EQ(TrustedBots::Load().Names(), (std::vector<std::u16string>{u"TriviaBot", u"QuizMaster"}));
}

TEST_F(TrustedBotsStore, UnwritableStoreFailsToSaveAndLoadsEmpty) {
  RefuseWrites();
  EXPECT_THROW(TrustedBots(u"TriviaBot").Save(), Failure);
  // With nothing stored, loading gives an empty list and does not throw.
  EXPECT_TRUE(TrustedBots::Load().IsEmpty());
}

}  // namespace
}  // namespace quizzle::testing
