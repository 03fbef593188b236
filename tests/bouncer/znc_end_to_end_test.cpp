// The module in a real znc (started by the test in a folder of its own) whose network is ngircd
// on loopback, with a scripted trivia bot in the channel and the user's client attached to znc.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <thread>

#include "chathost/demo/trivia_bot_lines.h"
#include "support/irc/irc_test_client.h"
#include "support/question_flood.h"
#include "support/typed_line_cases.h"
#include "module_talk.h"
#include "znc_instance.h"

namespace quizzle::bouncer {
namespace {

using namespace std::chrono_literals;
using chathost::TriviaRound;
using quizzle::testing::IrcTestClient;
using testing::Says;
using testing::ZncInstance;
using Clock = std::chrono::steady_clock;

#if defined(ZNC_PATH) && defined(NGIRCD_PATH)

const TriviaRound Known{true, "What is two plus two?", "Four"};
// With these timings Quizzle types "four" for 4 x 1250 ms.
constexpr const char* FiveSecondTimes = "/times 1250 1250 1 1 0 0";

class ZncEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    znc_.WriteTriviaFile("Test.dat", "What is two plus two?|Four\r\nCapital of France?|Paris\r\n");
    ASSERT_TRUE(znc_.StartIrcServer()) << znc_.Log();
    bot_ = std::make_unique<IrcTestClient>(znc_.IrcPort(), "TriviaBot");
    ASSERT_TRUE(bot_->Registered() && bot_->Join("#trivia") && bot_->Join("#other")) << znc_.Log();
    ASSERT_TRUE(started_ = znc_.StartZnc()) << znc_.Log();
    ASSERT_TRUE(bot_->NextLineStartingWith(":Quizzle!", 10s)) << "znc did not join the channel:\n" << znc_.Log();
  }

  // znc ends cleanly, and under the sanitizers without a report (leaks included).
  void TearDown() override {
    if (!started_) return;
    EXPECT_EQ(znc_.StopZnc(), 0) << znc_.Log();
    EXPECT_EQ(znc_.Log().find("Sanitizer"), std::string::npos) << znc_.Log();
  }

  std::unique_ptr<IrcTestClient> Attach() {
    auto user = std::make_unique<IrcTestClient>(znc_.ZncPort(), ZncInstance::Nick, ZncInstance::Login);
    EXPECT_TRUE(user->Registered()) << "could not attach to znc:\n" << znc_.Log();
    return user;
  }

  static std::optional<std::string> ModuleSays(IrcTestClient& user, std::string_view expected,
                                               std::chrono::milliseconds limit = 5s) {
    return testing::ModuleSays(user, ZncInstance::Nick, expected, limit);
  }
  static bool Command(IrcTestClient& user, std::string_view line, std::string_view expected) {
    return testing::Command(user, ZncInstance::Nick, line, expected);
  }

  void LoadAnswers(IrcTestClient& user, std::string_view times = "/times 0 0 0 0 0 0") {
    ASSERT_TRUE(Command(user, "/loadanswer Test.dat", "Quizzle Now Loaded: Test.dat")) << znc_.Log();
    user.Say("*quizzle", times);
  }

  // The bot asks in colour, as real bots do; what Quizzle answered in the channel in time.
  std::optional<std::string> Ask(const TriviaRound& round, int number, std::chrono::milliseconds limit) {
    const std::string text = "\x03"
                             "12\x02" +
                             chathost::AskLine(round, number) + "\x0f";
    round.emote ? bot_->Emote("#trivia", text) : bot_->Say("#trivia", text);
    return bot_->NextMessage(ZncInstance::Nick, "#trivia", limit);
  }

  void Reveal(const TriviaRound& round) {
    const std::string text = chathost::RevealLine(round);
    round.emote ? bot_->Emote("#trivia", text) : bot_->Say("#trivia", text);
  }

  ZncInstance znc_;
  bool started_ = false;
  std::unique_ptr<IrcTestClient> bot_;
};

TEST_F(ZncEndToEndTest, AnswersWhatItKnowsEchoesItToTheClientAndLearnsTheRest) {
  const auto user = Attach();
  LoadAnswers(*user);
  int number = 0;
  EXPECT_EQ(Ask(Known, ++number, 5s), "four");
  EXPECT_EQ(user->NextMessage(ZncInstance::Nick, "#trivia", 2s), "four") << "not echoed to the attached client";

  const TriviaRound learnedFromTalk{false, "Capital of Peru?", "Lima"};
  const TriviaRound learnedFromEmote{true, "Largest ocean?", "Pacific"};
  for (const TriviaRound& round : {learnedFromTalk, learnedFromEmote}) {
    EXPECT_EQ(Ask(round, ++number, 1s), std::nullopt) << "answered " << round.question << " before knowing it";
    Reveal(round);
  }
  // A learned question comes round again, as an emote, which is always answered.
  EXPECT_EQ(Ask({true, learnedFromTalk.question, learnedFromTalk.answer}, ++number, 5s), "lima");
  EXPECT_EQ(znc_.ReadNetworkFile("user", "test", "Trivia/Custom.dat"),
            "Capital of Peru?|Lima\r\nLargest ocean?|Pacific\r\n");
}

TEST_F(ZncEndToEndTest, ModuleCommandsAndTypedLinesReachThePlugins) {
  const auto user = Attach();
  LoadAnswers(*user);
  struct Case {
    const char* line;
    const char* expected;
  };
  const Case cases[] = {
      {"help", "channels"},
      {"help", "loadanswer"},  // the plug-in's typed commands are listed, and taken without the slash
      {"stopanswer", "Quizzle Unloaded"},
      {"menu", "Menu entries: Quizzle"},
      {"menu Quizzle", "Quizzle"},
      {"/menu", "Menu entries: Quizzle"},
      {"profile", "Current profile: test"},
      {"profile Evening", "Evening"},
      {"channels", "Playing in #trivia"},
      {"/triviabot TriviaBot", "Quizzle Trivia Bots: TriviaBot"},
      {"/nonsense", "Unknown command /nonsense"},
      {"colours off", "colours: off"},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Command(*user, c.line, c.expected)) << c.line << " did not answer " << c.expected;

  // In the channel: a line a plug-in takes stays here, any other goes out.
  user->Say("#trivia", "/stopanswer");
  user->Say("#trivia", "good luck all");
  EXPECT_EQ(bot_->NextMessage(ZncInstance::Nick, "#trivia", 5s), "good luck all") << znc_.Log();
}

TEST_F(ZncEndToEndTest, PlaysOnlyInTheChosenChannelsAndAnswersWhereAsked) {
  const auto user = Attach();
  LoadAnswers(*user);
  bot_->Emote("#other", chathost::AskLine(Known, 1));
  EXPECT_EQ(bot_->NextMessage(ZncInstance::Nick, "#other", 1s), std::nullopt) << "played in a channel not chosen";

  ASSERT_TRUE(Command(*user, "channels #trivia #other", "Playing in #trivia #other"));
  EXPECT_NE(znc_.Configuration().find("LoadModule = quizzle #trivia #other"), std::string::npos)
      << "the choice was not saved at once:\n"
      << znc_.Configuration();
  // Each channel plays on its own: answers loaded for #trivia do not answer in #other...
  bot_->Emote("#other", chathost::AskLine(Known, 2));
  EXPECT_EQ(bot_->NextMessage(ZncInstance::Nick, "#other", 1s), std::nullopt) << "#other answered with #trivia's list";
  ASSERT_TRUE(Command(*user, "#other loadanswer Test.dat", "[#other] Quizzle Now Loaded: Test.dat")) << znc_.Log();
  bot_->Emote("#other", chathost::AskLine(Known, 3));
  EXPECT_EQ(bot_->NextMessage(ZncInstance::Nick, "#other", 5s), "four");
  // ... and a question asked in one channel is never learned from a reveal in the other.
  bot_->Say("#other", chathost::AskLine({false, "Capital of Peru?", "Lima"}, 4));
  bot_->Say("#trivia", chathost::RevealLine({false, "", "Cusco"}));
  bot_->Say("#other", chathost::RevealLine({false, "", "Lima"}));
  EXPECT_EQ(bot_->NextMessage(ZncInstance::Nick, "#trivia", 1s), std::nullopt);
  EXPECT_EQ(znc_.ReadNetworkFile("user", "test", "Trivia/Custom.dat"), "Capital of Peru?|Lima\r\n");
}

TEST_F(ZncEndToEndTest, HandsOnIrcFormattingOnlyWhenAsked) {
  const auto user = Attach();
  LoadAnswers(*user);
  ASSERT_TRUE(Command(*user, "formatting keep", "formatting: keep"));
  EXPECT_EQ(Ask(Known, 1, 1s), std::nullopt) << "the bot's colour codes were removed all the same";
  ASSERT_TRUE(Command(*user, "formatting strip", "formatting: strip"));
  EXPECT_EQ(Ask(Known, 2, 5s), "four");
}

// What others said reaches the client through *quizzle with its control characters shown (a window
// title, a bell, a right-to-left override), while the module's own colour codes stay.
TEST_F(ZncEndToEndTest, ItsLinesShowTheControlCharactersOthersSent) {
  const auto user = Attach();
  LoadAnswers(*user);
  bot_->Emote("#trivia", chathost::AskLine({true, "Who \x1b]0;title\x07 flips \xe2\x80\xae this?", ""}, 1));
  const auto line = ModuleSays(*user, "Question : ");
  ASSERT_TRUE(line) << znc_.Log();
  EXPECT_NE(line->find("Question : Who ^[]0;title^G flips <U+202E> this?"), std::string::npos)
      << ::testing::PrintToString(*line);
  EXPECT_TRUE(line->starts_with("\x03")) << ::testing::PrintToString(*line);
}

TEST_F(ZncEndToEndTest, PlaysOnWhileNoClientIsAttachedAndTellsTheNextOne) {
  {
    const auto user = Attach();
    LoadAnswers(*user);
    user->Send("QUIT :away");
  }
  std::this_thread::sleep_for(200ms);  // znc notices the client has gone
  EXPECT_EQ(Ask(Known, 1, 5s), "four");

  const auto back = Attach();
  EXPECT_EQ(back->NextMessage(ZncInstance::Nick, "#trivia", 5s), "four") << "not in the channel's buffer";
  EXPECT_TRUE(ModuleSays(*back, "What is two plus two?")) << "the chat lines kept for the client did not come";
}

TEST_F(ZncEndToEndTest, OtherTrafficFlowsWhileQuizzleTypes) {
  const auto user = Attach();
  LoadAnswers(*user, FiveSecondTimes);
  IrcTestClient other(znc_.IrcPort(), "Other");
  ASSERT_TRUE(other.Registered() && other.Join("#trivia"));

  const auto asked = Clock::now();
  bot_->Emote("#trivia", chathost::AskLine(Known, 1));
  std::this_thread::sleep_for(500ms);  // Quizzle is typing now

  // The call Quizzle is in lasts 5 s: a second's bound proves nothing waited for it, and leaves
  // room for a machine busy with other tests.
  auto start = Clock::now();
  other.Say("#trivia", "anyone?");
  EXPECT_EQ(user->NextMessage("Other", "#trivia", 2s), "anyone?");
  EXPECT_LT(Clock::now() - start, 1s) << "another user's line waited for the plug-in";

  start = Clock::now();
  user->Send("PING :probe");
  EXPECT_TRUE(user->NextLineStartingWith(":irc.znc.in PONG", 2s));
  EXPECT_LT(Clock::now() - start, 1s) << "znc's PONG waited for the plug-in";

  EXPECT_EQ(bot_->NextMessage(ZncInstance::Nick, "#trivia", 10s), "four");
  EXPECT_GE(Clock::now() - asked, 4500ms) << "answered without typing";
}

// A flood of 100 questions Quizzle knows, answered with its default typing delays: the user's own
// line still reaches the server within seconds, ahead of the questions still waiting.
TEST_F(ZncEndToEndTest, TheUsersLineOvertakesAFloodOfKnownQuestions) {
  znc_.WriteTriviaFile("Flood.dat", quizzle::testing::FloodAnswerFile());
  const auto user = Attach();
  ASSERT_TRUE(Command(*user, "/loadanswer Flood.dat", "Quizzle Now Loaded: Flood.dat")) << znc_.Log();

  const auto flooded = Clock::now();
  for (int n = 1; n <= quizzle::testing::FloodQuestions; ++n)
    bot_->Say("#trivia", chathost::AskLine({false, quizzle::testing::FloodQuestion(n), ""}, n));
  ASSERT_TRUE(Says(*user, "TriviaBot", "#trivia", "Q #100: ", 10s)) << "the flood did not reach the client";
  const auto typed = Clock::now();
  user->Say("#trivia", "hello everyone");
  int answered = 0;
  bool heard = false;
  while (!heard && Clock::now() - typed < 15s) {
    const auto line = bot_->NextMessage(ZncInstance::Nick, "#trivia", 1s);
    heard = line == "hello everyone";
    answered += line && line->starts_with("answer");
  }
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - typed);
  ASSERT_TRUE(heard) << "the user's line never came:\n" << znc_.Log();
  RecordProperty("users_line_ms", std::to_string(took.count()));
  EXPECT_LT(took, 10s) << "the user's line took " << took.count() << " ms";

  // The questions still waiting after 30 s are skipped with one notice, so the answers end soon
  // after it instead of minutes later. (Quizzle answers a known question asked in channel talk six
  // times in ten, so answered and skipped add up to less than the flood.)
  const auto notice = ModuleSays(*user, " channel lines while Quizzle was busy", 45s);
  ASSERT_TRUE(notice) << znc_.Log();
  int skipped = 0;
  ASSERT_EQ(std::sscanf(notice->c_str(), "Skipped %d channel lines", &skipped), 1) << *notice;
  while (const auto line = bot_->NextMessage(ZncInstance::Nick, "#trivia", 4s)) answered += line->starts_with("answer");
  EXPECT_GT(skipped, 0) << *notice;
  EXPECT_LE(answered + skipped, quizzle::testing::FloodQuestions) << "a question answered and skipped";
  EXPECT_LT(Clock::now() - flooded, 50s) << "the answers went on";
  EXPECT_FALSE(ModuleSays(*user, " channel lines while Quizzle was busy", 1s)) << "a second notice for one burst";
}

TEST_F(ZncEndToEndTest, UnloadingReleasesThePluginsIdleOrBusy) {
  const auto user = Attach();
  LoadAnswers(*user);
  user->Say("*status", "unloadmod quizzle");
  EXPECT_EQ(user->NextMessage("*status", ZncInstance::Nick, 5s), "Module quizzle unloaded.");
  user->Say("*status", "loadmod quizzle #trivia");
  EXPECT_TRUE(user->NextMessage("*status", ZncInstance::Nick, 5s)
                  .value_or("")
                  .starts_with("Loaded module quizzle: Playing in #trivia"));

  // Unloading while Quizzle types waits a bounded time, then leaves that call to end by itself.
  // Loaded again, the module has loaded the channel's answer file again by itself.
  user->Say("*quizzle", FiveSecondTimes);
  ASSERT_TRUE(Command(*user, "menu Quizzle", "A1: 1250 A2: 1250")) << znc_.Log();
  EXPECT_TRUE(Command(*user, "menu Quizzle", "Current Status: Enabled")) << "the answer file was not loaded again";
  bot_->Emote("#trivia", chathost::AskLine(Known, 1));
  std::this_thread::sleep_for(500ms);
  const auto start = Clock::now();
  user->Say("*status", "unloadmod quizzle");
  EXPECT_TRUE(ModuleSays(*user, "A plug-in is still busy: it is left to finish by itself"));
  EXPECT_EQ(user->NextMessage("*status", ZncInstance::Nick, 5s), "Module quizzle unloaded.");
  EXPECT_LT(Clock::now() - start, 2s);
  std::this_thread::sleep_for(5s);  // the typing delay ends inside the unloaded module
  user->Send("PING :alive");
  EXPECT_TRUE(user->NextLineStartingWith(":irc.znc.in PONG", 2s)) << znc_.Log();
}

// The kit's one rule for typed lines, as the module carries it out: the client sent the line as
// chat, so what the plug-ins leave is said as typed, an unknown "/word" too.
TEST(ZncTypedLinesTest, TypedLinesGoWhereTheRuleSaysForEveryOutcome) {
  using enum hosting::TypedLineFate;
  ZncInstance znc(ZncInstance::OneNetwork(std::string("#trivia ") + VERDICT_PLUGIN_PATH));
  ASSERT_TRUE(znc.StartIrcServer()) << znc.Log();
  IrcTestClient bot(znc.IrcPort(), "TriviaBot");
  ASSERT_TRUE(bot.Registered() && bot.Join("#trivia")) << znc.Log();
  ASSERT_TRUE(znc.StartZnc()) << znc.Log();
  ASSERT_TRUE(bot.NextLineStartingWith(":Quizzle!", 10s)) << "znc did not join the channel:\n" << znc.Log();
  IrcTestClient user(znc.ZncPort(), ZncInstance::Nick, ZncInstance::Login);
  ASSERT_TRUE(user.Registered()) << znc.Log();
  for (const quizzle::testing::TypedLineCase& row : quizzle::testing::typed_line_case::All)
    if (row.kind != hosting::TypedLineKind::HostCommand) user.Say("#trivia", row.line);
  user.Say("#trivia", "decline: the last line");
  std::string said;
  while (const auto line = bot.NextMessage(ZncInstance::Nick, "#trivia", 5s)) {
    said += *line + "\n";
    if (*line == "decline: the last line") break;
  }
  for (const quizzle::testing::TypedLineCase& row : quizzle::testing::typed_line_case::All) {
    if (row.kind == hosting::TypedLineKind::HostCommand) continue;
    EXPECT_EQ(said.find(std::string(row.line) + "\n") != std::string::npos, row.fate == Say || row.fate == Unknown)
        << row.line << ":\n"
        << said << znc.Log();
  }
  EXPECT_EQ(znc.StopZnc(), 0) << znc.Log();
}

#else
TEST(ZncEndToEndTest, AnswersWhatItKnowsEchoesItToTheClientAndLearnsTheRest) {
  GTEST_SKIP() << "needs znc (Debian package znc), ngircd and the Quizzle module";
}
#endif

}  // namespace
}  // namespace quizzle::bouncer
