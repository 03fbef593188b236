// The road of a question through the loaded module: load an answer file, answer what is known,
// learn what is not, keep it in Custom.dat, and read timings back in a new object. The part
// that hangs on the random draws also runs through the trivia core in this process, where the
// draws are scripted.
#include <gtest/gtest.h>

#include "plugin_fixture.h"
#include "support/plugin_sandbox.h"
#include "support/recording_bot.h"
#include "support/recording_sleeper.h"
#include "support/scripted_random_source.h"
#include "support/temporary_settings.h"
#include "trivia/trivia_core.h"

namespace quizzle::testing {
namespace {

class PluginRoad : public PluginFixture {
 protected:
  void SetUp() override {
    PluginFixture::SetUp();
    Start();
    ASSERT_TRUE(Command(u"/times 0 0 0 0 0 0"));  // stored: no typing delay after any "/loadanswer"
  }
  std::vector<std::u16string> Status() {
    bot.calls.clear();
    EXPECT_EQ(Click(u"Quizzle").hr, S_OK);
    return bot.Lines();
  }
};

TEST_F(PluginRoad, KnownEmoteQuestionIsAnsweredAndUnknownOneLearned) {
  WriteTriviaFile("quiz.dat", "Capital of France?|Paris\r\n");
  ASSERT_TRUE(Command(u"/loadanswer quiz.dat")) << "a Trivia folder without Custom.dat loads";
  EXPECT_EQ(bot.Lines(), (std::vector<std::u16string>{u"Quizzle Now Loaded: quiz.dat"}));
  bot.calls.clear();

  Receive(EmoteEvent, u"TriviaBot", u"(3) $10 Question: capital of FRANCE?");
  EXPECT_EQ(bot.Sent(), (std::vector<std::u16string>{u"paris"}));
  EXPECT_EQ(bot.Lines(), (std::vector<std::u16string>{u"Question : capital of FRANCE?"}));

  bot.calls.clear();
  Receive(EmoteEvent, u"TriviaBot", u"(4) $20 Question: Name 1, 2 or 3");
  Receive(EmoteEvent, u"TriviaBot", u"(2) Well done. $20");
  EXPECT_EQ(bot.Lines(), (std::vector<std::u16string>{u"Question : Name 1, 2 or 3", u"Saving: Name 1, 2 or 3|2"}));
  EXPECT_TRUE(bot.Sent().empty());
  EXPECT_EQ(ReadTriviaFile("Custom.dat"), "\"Name 1, 2 or 3|2\"\r\n") << "quoted, so it reads back whole";

  // After a reload the learned pair, comma and all, is still known.
  ASSERT_TRUE(Command(u"/loadanswer quiz.dat"));
  bot.calls.clear();
  Receive(EmoteEvent, u"TriviaBot", u"(5) $20 Question: Name 1, 2 or 3");
  EXPECT_EQ(bot.Sent(), (std::vector<std::u16string>{u"2"}));
  EXPECT_EQ(Status()[17], u"Current Known Questions: 2");
}

// Whether a known talk question is answered is the clock-seeded draw's choice, which the loaded
// module keeps to itself (CoreRoad below scripts it); the question is matched either way, so a
// reveal after it teaches nothing.
TEST_F(PluginRoad, KnownTalkQuestionIsMatchedAndUnknownOneLearned) {
  WriteTriviaFile("quiz.dat", "What is two plus two?|Four\r\n");
  ASSERT_TRUE(Command(u"/loadanswer quiz.dat"));
  bot.calls.clear();

  Receive(TalkEvent, u"TriviaBot", u"Q #3: WHAT IS TWO PLUS TWO?");
  const std::vector<std::u16string> sent = bot.Sent();
  Receive(TalkEvent, u"TriviaBot", u"Answer: Five");
  EXPECT_EQ(ReadTriviaFile("Custom.dat"), "") << "the matched question was still pending";
  EXPECT_TRUE(sent.empty() || sent == std::vector<std::u16string>{u"four"})
      << sent.size() << " lines sent, expected none or \"four\"";

  Receive(TalkEvent, u"TriviaBot", u"Q #4: Largest ocean?");
  Receive(TalkEvent, u"Mallory", u"Answer: Atlantic");   // not the asker: ignored
  Receive(TalkEvent, u"triviabot", u"Answer: Pacific");  // the asker, in any case
  EXPECT_EQ(ReadTriviaFile("Custom.dat"), "Largest ocean?|Pacific\r\n");
  EXPECT_TRUE(bot.Lines().empty()) << "learning from talk prints nothing";
}

TEST_F(PluginRoad, OnlyTrustedTriviaBotsMayAsk) {
  WriteTriviaFile("quiz.dat", "");
  ASSERT_TRUE(Command(u"/triviabot TriviaBot, QuizMaster"));
  EXPECT_EQ(bot.Lines(), (std::vector<std::u16string>{u"Quizzle Trivia Bots: TriviaBot,QuizMaster"}));
  ASSERT_TRUE(Command(u"/loadanswer quiz.dat"));

  Receive(EmoteEvent, u"Mallory", u"(1) $5 Question: Say something rude");
  Receive(EmoteEvent, u"Mallory", u"the answer(s): rude words");
  EXPECT_EQ(ReadTriviaFile("Custom.dat"), "");

  Receive(EmoteEvent, u"quizmaster", u"(1) $5 Question: Colour of the sky?");
  Receive(EmoteEvent, u"QuizMaster", u"The Answer(s): Blue");
  EXPECT_EQ(ReadTriviaFile("Custom.dat"), "Colour of the sky?|Blue\r\n");
}

TEST_F(PluginRoad, TimesAreStoredAndReadBackByANewObject) {
  ASSERT_TRUE(Command(u"/times 160 185 4 7 63 -5"));
  Recreate();
  WriteTriviaFile("quiz.dat", "q|a\r\n");
  ASSERT_TRUE(Command(u"/loadanswer quiz.dat"));
  const auto status = Status();
  ASSERT_EQ(status.size(), 36u);
  EXPECT_EQ(status[16], u"Current Status: Enabled");
  EXPECT_EQ(status[17], u"Current Known Questions: 1");
  EXPECT_EQ(status[32], u"A1: 160 A2: 185");
  EXPECT_EQ(status[33], u"B1: 4 B2: 7");
  EXPECT_EQ(status[34], u"C1: 63 C2: -5");
}

TEST_F(PluginRoad, CommandFailuresReachTheHost) {
  CallResult missing = Typed(u"/loadanswer nowhere.dat");
  EXPECT_EQ(missing.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(missing.ErrorNumber(), 53);
  EXPECT_NE(missing.description.find(u"nowhere.dat"), std::u16string::npos) << "names the file";

  CallResult notNumber = Typed(u"/times 1 2 x 4 5 6");
  EXPECT_EQ(notNumber.ErrorNumber(), 13);
  CallResult overflow = Typed(u"/times 1 2 3 4 5 40000");
  EXPECT_EQ(overflow.ErrorNumber(), 6);
  const auto status = Status();
  EXPECT_EQ(status[32], u"A1: 1 A2: 2") << "earlier pieces stay set";
  EXPECT_EQ(status[34], u"C1: 5 C2: 0");

  ASSERT_TRUE(Command(u"/stopanswer now"));
  EXPECT_EQ(bot.Lines().back(), u"Quizzle Unloaded");
}

TEST_F(PluginRoad, EventsAreIgnoredWhileAnsweringIsOff) {
  WriteTriviaFile("quiz.dat", "Capital of France?|Paris\r\n");
  Receive(EmoteEvent, u"TriviaBot", u"(3) $10 Question: Capital of France?");
  ASSERT_TRUE(Command(u"/loadanswer quiz.dat"));
  bot.calls.clear();
  Receive(7, u"TriviaBot", u"(3) $10 Question: Capital of France?");
  EXPECT_TRUE(bot.calls.empty());
  ASSERT_TRUE(Command(u"/stopanswer"));
  bot.calls.clear();
  Receive(EmoteEvent, u"TriviaBot", u"(3) $10 Question: Capital of France?");
  EXPECT_TRUE(bot.calls.empty());
}

class CoreRoad : public TemporarySettings {
 protected:
  void SetUp() override {
    TemporarySettings::SetUp();
    std::filesystem::create_directories(sandbox.TriviaFolder());
    // Stored for "/loadanswer": 10 ms per answer character, nothing for the question.
    ASSERT_TRUE(trivia.TakeTypedLine(u"/times 10 10 1 1 0 0"));
  }

  PluginSandbox sandbox;
  RecordingBot bot;
  ScriptedRandomSource random{{}};
  RecordingSleeper sleeper;
  TriviaCore trivia{sandbox.TriviaFolder(), bot, random, sleeper};
};

TEST_F(CoreRoad, KnownTalkQuestionIsAnsweredOnSixDrawsInTenAndUnknownOneLearned) {
  sandbox.WriteTriviaFile("quiz.dat", "What is two plus two?|Four\r\n");
  ASSERT_TRUE(trivia.TakeTypedLine(u"/loadanswer quiz.dat"));
  EXPECT_EQ(bot.printed, (std::vector<ChatLine>{{65280, u"Quizzle Now Loaded: quiz.dat"}}));
  bot.printed.clear();

  // Gate draw 1 answers, after the delay's four draws: 4 characters at 10 ms.
  random = ScriptedRandomSource({GateFraction(1), 0.0f, 0.0f, 0.0f, 0.0f});
  trivia.HandleChatEvent(TalkEvent, u"TriviaBot", u"Q #3: WHAT IS TWO PLUS TWO?");
  EXPECT_EQ(bot.sent, std::vector<std::u16string>{u"four"});
  EXPECT_EQ(sleeper.waits, std::vector<std::int32_t>{40});
  EXPECT_EQ(random.Draws(), 5u);

  // Gate draw 2 passes it up, and the question is no longer pending: the reveal teaches nothing.
  random = ScriptedRandomSource({GateFraction(2)});
  trivia.HandleChatEvent(TalkEvent, u"TriviaBot", u"Q #4: What is two plus two?");
  trivia.HandleChatEvent(TalkEvent, u"TriviaBot", u"Answer: Five");
  EXPECT_EQ(bot.sent, std::vector<std::u16string>{u"four"});
  EXPECT_EQ(sleeper.waits, std::vector<std::int32_t>{40});
  EXPECT_EQ(sandbox.ReadTriviaFile("Custom.dat"), "");

  // An unknown question draws nothing and is learned from its asker only, silently.
  random = ScriptedRandomSource({});
  trivia.HandleChatEvent(TalkEvent, u"TriviaBot", u"Q #5: Largest ocean?");
  trivia.HandleChatEvent(TalkEvent, u"Mallory", u"Answer: Atlantic");
  trivia.HandleChatEvent(TalkEvent, u"triviabot", u"Answer: Pacific");
  EXPECT_EQ(sandbox.ReadTriviaFile("Custom.dat"), "Largest ocean?|Pacific\r\n");
  EXPECT_EQ(trivia.Answers().Entry(1), u"Largest ocean?|Pacific");
  EXPECT_EQ(bot.printed, std::vector<ChatLine>{}) << "learning from talk prints nothing";
}

}  // namespace
}  // namespace quizzle::testing
