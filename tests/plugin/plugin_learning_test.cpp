// What the loaded module does with Custom.dat when learning goes wrong: every learned pair reads
// back whole after a reload, and a pair that cannot be kept is told in red, never lost silently.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/utf16.h"
#include "plugin_fixture.h"
#include "support/child_part.h"

namespace quizzle::testing {
namespace {

class PluginLearning : public PluginFixture {
 protected:
  void SetUp() override {
    PluginFixture::SetUp();
    Start();
    ASSERT_TRUE(Command(u"/times 0 0 0 0 0 0"));
    WriteTriviaFile("quiz.dat", "");
  }
  void Load() {
    ASSERT_TRUE(Command(u"/loadanswer quiz.dat"));
    bot.calls.clear();
  }
  // The trivia bot asks `question` and, unanswered, reveals `answer`.
  void Teach(std::u16string_view question, std::u16string_view answer) {
    Receive(EmoteEvent, u"TriviaBot", u"(1) $5 Question: " + std::u16string(question));
    Receive(EmoteEvent, u"TriviaBot", u"the answer(s): " + std::u16string(answer));
  }
  // What the module answers to `question`, asked by the trivia bot; "" when nothing.
  std::u16string Answer(std::u16string_view question) {
    bot.calls.clear();
    Receive(EmoteEvent, u"TriviaBot", u"(1) $5 Question: " + std::u16string(question));
    const auto sent = bot.Sent();
    // An unanswered question stays pending; the next Teach or Answer replaces it.
    return sent.empty() ? u"" : sent.back();
  }
  std::vector<std::u16string> RedLinesAfterSaving() {
    std::vector<std::u16string> lines = bot.Lines();
    const auto saving =
        std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.starts_with(u"Saving: "); });
    return saving == lines.end() ? lines : std::vector<std::u16string>(saving + 1, lines.end());
  }
  std::filesystem::path Root() const { return ModuleFolder().parent_path(); }
};

TEST_F(PluginLearning, APairIsNeverGluedOntoALastLineWithoutItsEnd) {
  WriteTriviaFile("Custom.dat", "Old?|old");
  Load();
  Teach(u"New?", u"new");
  EXPECT_EQ(ReadTriviaFile("Custom.dat"), "Old?|old\r\nNew?|new\r\n");
  Load();
  EXPECT_EQ(Answer(u"Old?"), u"old");
  EXPECT_EQ(Answer(u"New?"), u"new");
}

// Each of these, written as it is, would come back as another question or another answer.
TEST_F(PluginLearning, PairsThatCannotReadBackAreToldAndAnsweredAsAfterAReload) {
  const struct {
    std::u16string_view question, answer, reasonHolds;
  } cases[] = {
      {u"a|b", u"c", u"\"|\""},
      {u"Who said \"hi, there\"?", u"Bob", u"double quote"},
      {u"\u0391\u03B8\u03AE\u03BD\u03B1?", u"\u0394", u"UTF-8 byte-order mark"},
  };
  Load();
  for (const auto& c : cases) {
    bot.calls.clear();
    Teach(c.question, c.answer);
    const auto red = RedLinesAfterSaving();
    ASSERT_EQ(red.size(), 1u) << platform::ToUtf8(c.question);
    EXPECT_TRUE(red[0].starts_with(u"Not learned: ")) << platform::ToUtf8(red[0]);
    EXPECT_NE(red[0].find(c.reasonHolds), std::u16string::npos) << platform::ToUtf8(red[0]);
    EXPECT_EQ(Answer(c.question), u"") << "not known before a reload either: " << platform::ToUtf8(c.question);
  }
  EXPECT_EQ(ReadTriviaFile("Custom.dat"), "");
  EXPECT_EQ(Answer(u"a"), u"") << "no answer for the question cut at \"|\"";
}

TEST_F(PluginLearning, AUtf8CustomDatKeepsEveryCharacter) {
  WriteTriviaFile("Custom.dat", "\xEF\xBB\xBF");
  Load();
  Teach(u"\u0391\u03B8\u03AE\u03BD\u03B1?", u"\u0394");
  Load();
  EXPECT_EQ(Answer(u"\u0391\u03B8\u03AE\u03BD\u03B1?"), u"\u03B4");
}

TEST_F(PluginLearning, AFifoOrDeviceFailsTheLoadAtOnceNamingIt) {
  ASSERT_EQ(::mkfifo((TriviaFolder() / "fifo.dat").c_str(), 0600), 0);
  for (const std::u16string_view name : {u"fifo.dat", u"../../../../../../../../dev/zero"}) {
    const CallResult load = Typed(u"/loadanswer " + std::u16string(name));
    EXPECT_EQ(load.ErrorNumber(), 75) << platform::ToUtf8(load.description);
    EXPECT_NE(load.description.find(u"not a regular file"), std::u16string::npos) << platform::ToUtf8(load.description);
  }
  std::filesystem::remove(TriviaFolder() / "fifo.dat");
  ASSERT_EQ(::mkfifo((TriviaFolder() / "Custom.dat").c_str(), 0600), 0);
  const CallResult load = Typed(u"/loadanswer quiz.dat");
  EXPECT_NE(load.description.find(u"Custom.dat"), std::u16string::npos) << platform::ToUtf8(load.description);
}

// A refused write is told in red right after the saving line; the pair is still answered in
// this session, and the chat event does not fail (Receive checks that).
TEST_F(PluginLearning, SavingFailuresAreToldAndThePairStaysKnown) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    fs::path readOnly;
  } cases[] = {
      {"read-only Custom.dat", TriviaFolder() / "Custom.dat"},
      {"read-only Trivia folder", TriviaFolder()},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(TriviaFolder() / "Custom.dat");
    std::filesystem::permissions(TriviaFolder(), std::filesystem::perms::owner_all);
    WriteTriviaFile("Custom.dat", "");
    if (c.readOnly == TriviaFolder()) fs::remove(TriviaFolder() / "Custom.dat");
    Load();
    fs::permissions(c.readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    RunUnprivileged(Root(), [&] {
      Teach(u"Capital of Peru?", u"Lima");
      const auto red = RedLinesAfterSaving();
      ASSERT_EQ(red.size(), 1u) << c.name;
      EXPECT_TRUE(red[0].starts_with(u"Could not save to Custom.dat: ")) << platform::ToUtf8(red[0]);
      EXPECT_NE(red[0].find(u"Permission denied"), std::u16string::npos) << platform::ToUtf8(red[0]);
      EXPECT_NE(red[0].find(u"Trivia/Custom.dat"), std::u16string::npos) << "names the file";
      EXPECT_EQ(Answer(u"Capital of Peru?"), u"lima") << c.name;
    });
  }
}

TEST_F(PluginLearning, AFullDiskLeavesNoPartOfTheLine) {
  WriteTriviaFile("Custom.dat", std::string(1000, 'x') + "|y\r\n");
  Load();
  RunWithFileSizeLimit(1010, [&] {
    Teach(u"Capital of Peru?", u"Lima");
    const auto red = RedLinesAfterSaving();
    ASSERT_EQ(red.size(), 1u);
    EXPECT_NE(red[0].find(u"File too large"), std::u16string::npos) << platform::ToUtf8(red[0]);
    EXPECT_EQ(Answer(u"Capital of Peru?"), u"lima");
  });
  EXPECT_EQ(ReadTriviaFile("Custom.dat"), std::string(1000, 'x') + "|y\r\n");
}

// Without a trivia-bot list anyone may ask, but repeating the bot's pending question does not
// make a player its asker.
TEST_F(PluginLearning, RepeatingThePendingQuestionDoesNotTakeItOver) {
  Load();
  Receive(TalkEvent, u"TriviaBot", u"Q #1: Capital of Italy?");
  Receive(TalkEvent, u"Mallory", u"Q #1: Capital of Italy?");
  Receive(TalkEvent, u"Mallory", u"Answer: Paris");
  Receive(TalkEvent, u"TriviaBot", u"Answer: Rome");
  EXPECT_EQ(ReadTriviaFile("Custom.dat"), "Capital of Italy?|Rome\r\n");
}

}  // namespace
}  // namespace quizzle::testing
