// chathost with the Quizzle module on a real IRC server (ngircd on loopback), playing against a
// scripted trivia bot of the test's own that asks in both forms and reveals in both forms; and
// chathost staying responsive while Quizzle waits out a long typing delay.
#include <gtest/gtest.h>

#include "chathost/demo/trivia_bot_lines.h"
#include "hosting/irc_line.h"
#include "line_relay.h"
#include "support/irc/child_process.h"
#include "support/irc/irc_test_client.h"
#include "support/irc/ngircd_server.h"
#include "support/plugin_sandbox.h"
#include "support/question_flood.h"
#include "support/wait_until.h"

namespace quizzle::chathost {
namespace {

using namespace std::chrono_literals;
using quizzle::testing::ChildProcess;
using quizzle::testing::PluginSandbox;

#if defined(NGIRCD_PATH) && defined(QUIZZLE_MODULE_PATH)

// The trivia bot: joins, then asks each round and waits a little for an answer.
class TriviaBot {
 public:
  explicit TriviaBot(std::uint16_t port, const std::string& nick = "TriviaBot") : client_(port, nick) {
    // Only a bot already in the channel hears chathost join it.
    registered_ = client_.Registered() && client_.Join("#trivia");
  }
  // Registered and in the channel.
  bool Registered() const { return registered_; }
  // True once `nick` has joined the channel.
  bool SeesJoin(std::string_view nick, std::chrono::milliseconds limit) {
    return client_.NextLineStartingWith(":" + std::string(nick) + "!", limit).has_value();
  }
  // Asks the round (in colour, as real bots do); returns what came back to the channel in time.
  std::optional<std::string> Ask(const TriviaRound& round, int number, std::chrono::milliseconds limit) {
    Say(round, "\x03"
               "12\x02" +
                   AskLine(round, number) + "\x0f");
    return client_.NextMessage("Quizzle", "#trivia", limit);
  }
  void Reveal(const TriviaRound& round) { Say(round, RevealLine(round)); }
  void Talk(const std::string& text) { Say({false, "", ""}, text); }
  // The first line from `nick` that starts with `command` (QUIT, PRIVMSG ...), in time.
  std::optional<std::string> Heard(std::string_view nick, std::string_view command, std::chrono::milliseconds limit) {
    const auto line = client_.NextLineStartingWith(":" + std::string(nick) + "!", limit);
    const auto message = line ? hosting::ParseIrcLine(*line) : std::nullopt;
    if (!message || message->command != command) return std::nullopt;
    return line;
  }
  void Congratulate(const TriviaRound& round) { Say(round, CongratulationsLine(round, "Quizzle", PointsPerQuestion)); }

  void Say(const TriviaRound& round, const std::string& text) {
    round.emote ? client_.Emote("#trivia", text) : client_.Say("#trivia", text);
  }

 private:
  quizzle::testing::IrcTestClient client_;
  bool registered_ = false;
};

class IrcEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.Listening()) << "ngircd did not start:\n" << server_.Output(); }

  PluginSandbox sandbox_;
  quizzle::testing::NgircdServer server_{NGIRCD_PATH};
  std::uint16_t port_ = server_.Port();
};

TEST_F(IrcEndToEndTest, QuizzleAnswersWhatItKnowsAndLearnsTheRest) {
  const auto module = sandbox_.InstallModule(QUIZZLE_MODULE_PATH);
  sandbox_.WriteTriviaFile("Test.dat", "What is two plus two?|Four\r\nCapital of France?|Paris\r\n");
  TriviaBot bot(port_);
  ASSERT_TRUE(bot.Registered());

  ChildProcess host({CHATHOST_PATH, "--plugin", module.string(), "--server", "127.0.0.1", "--port",
                     std::to_string(port_), "--channel", "#trivia", "--nick", "Quizzle"},
                    sandbox_.Environment());
  host.Write("/loadanswer Test.dat\n/times 0 0 0 0 0 0\n");
  ASSERT_TRUE(bot.SeesJoin("Quizzle", 10s)) << "chathost did not join:\n" << host.Output();

  const TriviaRound known{true, "What is two plus two?", "Four"};
  const TriviaRound learnedFromTalk{false, "Capital of Peru?", "Lima"};
  const TriviaRound learnedFromEmote{true, "Largest ocean?", "Pacific"};
  int number = 0;
  EXPECT_EQ(bot.Ask(known, ++number, 5s), "four");
  bot.Congratulate(known);
  for (const TriviaRound& round : {learnedFromTalk, learnedFromEmote}) {
    EXPECT_EQ(bot.Ask(round, ++number, 1s), std::nullopt) << "answered " << round.question << " before knowing it";
    bot.Reveal(round);
  }
  // A learned question comes round again, as an emote, which is always answered.
  EXPECT_EQ(bot.Ask({true, learnedFromTalk.question, learnedFromTalk.answer}, ++number, 5s), "lima");

  host.Write("/quit\n");
  EXPECT_EQ(host.Wait(10s), 0) << host.Output();
  EXPECT_EQ(sandbox_.ReadTriviaFile("Custom.dat"), "Capital of Peru?|Lima\r\nLargest ocean?|Pacific\r\n");
}

// When `text` first showed in `host`'s output; nothing when it did not within `limit`.
std::optional<std::chrono::steady_clock::time_point> Shown(ChildProcess& host, std::string_view text,
                                                           std::chrono::milliseconds limit) {
  if (!quizzle::testing::WaitUntil([&] { return host.Output().find(text) != std::string::npos; }, limit, 1ms))
    return std::nullopt;
  return std::chrono::steady_clock::now();
}

std::int64_t Milliseconds(std::chrono::steady_clock::duration length) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(length).count();
}

// Quizzle is told to take 6 s over every answer ("four": 4 characters x 1500 ms, nothing for the
// question's length). Meanwhile chathost answers a PING, shows another user's line at once, and
// leaves within a second when told to; the relay between chathost and ngircd sees the timings.
TEST_F(IrcEndToEndTest, StaysResponsiveWhileQuizzleTakesItsTimeToAnswer) {
  constexpr auto TypingDelay = 6000ms;
  const auto module = sandbox_.InstallModule(QUIZZLE_MODULE_PATH);
  sandbox_.WriteTriviaFile("Test.dat", "What is two plus two?|Four\r\nColour of the sky?|Blue\r\n");
  TriviaBot bot(port_);
  TriviaBot alice(port_, "alice");
  ASSERT_TRUE(bot.Registered() && alice.Registered());
  testing::LineRelay relay(port_);
  ChildProcess host({CHATHOST_PATH, "--plugin", module.string(), "--server", "127.0.0.1", "--port",
                     std::to_string(relay.Port()), "--channel", "#trivia", "--nick", "Quizzle"},
                    sandbox_.Environment());
  host.Write("/loadanswer Test.dat\n/times 1500 1500 1 1 0 0\n");
  ASSERT_TRUE(bot.SeesJoin("Quizzle", 10s)) << "chathost did not join:\n" << host.Output();
  ASSERT_TRUE(Shown(host, "Quizzle Now Loaded: Test.dat", 5s)) << host.Output();

  // An emote question is always answered; Quizzle shows it, then waits before sending.
  const auto asked = std::chrono::steady_clock::now();
  bot.Say({true, "", ""}, AskLine({true, "What is two plus two?", "Four"}, 1));
  ASSERT_TRUE(Shown(host, "Question : What is two plus two?", 2s)) << host.Output();

  // The call Quizzle is in lasts 6 s: a second's bound proves nothing waited for it, and leaves
  // room for a machine busy with other tests.
  alice.Talk("are you still there?");
  const auto arrived = relay.ToClient("are you still there?", 2s);
  const auto shown = Shown(host, "<alice> are you still there?", 2s);
  ASSERT_TRUE(arrived && shown) << host.Output();
  RecordProperty("line_shown_ms", std::to_string(Milliseconds(*shown - *arrived)));
  EXPECT_LT(*shown - *arrived, 1s) << "shown " << Milliseconds(*shown - *arrived) << " ms after it arrived";

  const auto pinged = relay.InjectToClient("PING :relay-probe");
  const auto pong = relay.FromClient("relay-probe", 2s);
  ASSERT_TRUE(pong) << "no PONG while the plug-in waited";
  EXPECT_TRUE(pong->line.starts_with("PONG ")) << pong->line;
  const auto ponged = pong->at;
  RecordProperty("pong_ms", std::to_string(Milliseconds(ponged - pinged)));
  EXPECT_LT(ponged - pinged, 1s) << "PONG after " << Milliseconds(ponged - pinged) << " ms";

  // The answer still comes, after the delay: the plug-in was waiting all along.
  const auto answer = bot.Heard("Quizzle", "PRIVMSG", TypingDelay + 3s);
  ASSERT_TRUE(answer) << host.Output();
  EXPECT_NE(answer->find(":four"), std::string::npos) << *answer;
  EXPECT_GT(std::chrono::steady_clock::now() - asked, TypingDelay - 500ms);
  EXPECT_LT(ponged, asked + TypingDelay) << "the probes ran after the wait, not during it";

  // /quit in the middle of the next wait: chathost says goodbye and ends within a second,
  // leaving the plug-in's blocked call behind.
  bot.Say({true, "", ""}, AskLine({true, "Colour of the sky?", "Blue"}, 2));
  ASSERT_TRUE(Shown(host, "Question : Colour of the sky?", 2s)) << host.Output();
  const auto quitting = std::chrono::steady_clock::now();
  host.Write("/quit\n");
  const int exitCode = host.Wait(5s);
  const auto quitTook = std::chrono::steady_clock::now() - quitting;
  EXPECT_EQ(exitCode, 0) << host.Output();
  RecordProperty("quit_ms", std::to_string(Milliseconds(quitTook)));
  EXPECT_LT(quitTook, 1s) << "took " << Milliseconds(quitTook) << " ms";
  EXPECT_TRUE(bot.Heard("Quizzle", "QUIT", 2s)) << "no goodbye reached the channel";
  EXPECT_NE(host.Output().find("leaving without releasing that plug-in"), std::string::npos) << host.Output();
}

// A stranger floods 100 questions Quizzle knows, and Quizzle answers each after its default
// typing delay: the user's own line still reaches the server within seconds, ahead of the
// questions waiting behind the one Quizzle is answering.
TEST_F(IrcEndToEndTest, TheUsersLineOvertakesAFloodOfKnownQuestions) {
  const auto module = sandbox_.InstallModule(QUIZZLE_MODULE_PATH);
  sandbox_.WriteTriviaFile("Flood.dat", quizzle::testing::FloodAnswerFile());
  TriviaBot listener(port_, "alice");
  TriviaBot stranger(port_, "mallory");
  ASSERT_TRUE(listener.Registered() && stranger.Registered());
  ChildProcess host({CHATHOST_PATH, "--plugin", module.string(), "--server", "127.0.0.1", "--port",
                     std::to_string(port_), "--channel", "#trivia", "--nick", "Quizzle"},
                    sandbox_.Environment());
  host.Write("/loadanswer Flood.dat\n");
  ASSERT_TRUE(listener.SeesJoin("Quizzle", 10s)) << "chathost did not join:\n" << host.Output();
  ASSERT_TRUE(Shown(host, "Quizzle Now Loaded: Flood.dat", 5s)) << host.Output();

  for (int n = 1; n <= quizzle::testing::FloodQuestions; ++n)
    stranger.Talk(AskLine({false, quizzle::testing::FloodQuestion(n), ""}, n));
  ASSERT_TRUE(Shown(host, "Q #100: ", 10s)) << host.Output();
  const auto typed = std::chrono::steady_clock::now();
  host.Write("hello everyone\n");
  const bool heard = quizzle::testing::WaitUntil(
      [&] {
        const auto line = listener.Heard("Quizzle", "PRIVMSG", 1s);
        return line && line->ends_with(":hello everyone");
      },
      15s, 0ms);
  const auto took = std::chrono::steady_clock::now() - typed;
  ASSERT_TRUE(heard) << "the user's line never came:\n" << host.Output();
  RecordProperty("users_line_ms", std::to_string(Milliseconds(took)));
  EXPECT_LT(took, 10s) << "the user's line took " << Milliseconds(took) << " ms";
  host.Write("/quit\n");
  EXPECT_EQ(host.Wait(10s), 0) << host.Output();
}

// --load types "/loadanswer FILE" at start, and the file a taken /loadanswer chose is remembered
// for the server and channel: after a restart Quizzle answers with nothing typed. A file gone by
// the next start is told about once, not tried again and again.
TEST_F(IrcEndToEndTest, RestartLoadsTheAnswerFileOfLoadAgainWithNothingTyped) {
  const auto module = sandbox_.InstallModule(QUIZZLE_MODULE_PATH);
  sandbox_.WriteTriviaFile("Test.dat", "What is two plus two?|Four\r\n");
  TriviaBot bot(port_);
  ASSERT_TRUE(bot.Registered());
  const TriviaRound known{true, "What is two plus two?", "Four"};
  const auto start = [&](std::vector<std::string> extra) {
    std::vector<std::string> argv{CHATHOST_PATH,         "--plugin", module.string(), "--server", "127.0.0.1", "--port",
                                  std::to_string(port_), "--nick",   "Quizzle"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    auto host = std::make_unique<ChildProcess>(argv, sandbox_.Environment());
    // The QUIT of the chathost before may come first.
    bool joined = false;
    for (int line = 0; line < 2 && !joined; ++line) joined = bot.Heard("Quizzle", "JOIN", 10s).has_value();
    EXPECT_TRUE(joined) << "chathost did not join:\n" << host->Output();
    return host;
  };
  const auto quit = [](ChildProcess& host) {
    host.Write("/quit\n");
    EXPECT_EQ(host.Wait(5s), 0) << host.Output();
  };

  auto host = start({"--load", "Test.dat"});
  host->Write("/times 0 0 0 0 0 0\n");
  EXPECT_EQ(bot.Ask(known, 1, 5s), "four") << host->Output();
  quit(*host);

  host = start({});
  EXPECT_EQ(bot.Ask(known, 2, 5s), "four") << host->Output();
  EXPECT_NE(host->Output().find("Loading Test.dat again, as last time in #trivia"), std::string::npos)
      << host->Output();
  quit(*host);

  std::filesystem::remove(sandbox_.TriviaFolder() / "Test.dat");
  host = start({});
  const std::string told = "Could not load Test.dat";
  ASSERT_TRUE(host->WaitForOutput(told, 5s)) << host->Output();
  EXPECT_EQ(bot.Ask(known, 3, 1500ms), std::nullopt) << "answered without its answer file";
  const std::string shown = host->Output();
  EXPECT_EQ(shown.find(told), shown.rfind(told)) << "told more than once:\n" << shown;
  quit(*host);
}

#else
TEST(IrcEndToEndTest, QuizzleAnswersWhatItKnowsAndLearnsTheRest) {
  GTEST_SKIP() << "needs ngircd (Debian package ngircd) and the Quizzle module";
}
#endif

}  // namespace
}  // namespace quizzle::chathost
