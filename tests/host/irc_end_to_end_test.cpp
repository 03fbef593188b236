// chathost with the Quizzle module on a real IRC server (ngircd on loopback), playing against a
// scripted trivia bot of the test's own that asks in both forms and reveals in both forms.
#include <gtest/gtest.h>

#include <fstream>

#include "child_process.h"
#include "host/irc_line.h"
#include "host/outgoing_text.h"
#include "host/trivia_bot_lines.h"
#include "line_socket.h"
#include "support/plugin_sandbox.h"

namespace quizzle::chathost {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using quizzle::testing::PluginSandbox;

#if defined(NGIRCD_PATH) && defined(QUIZZLE_MODULE_PATH)

// The trivia bot: joins, then asks each round and waits a little for an answer.
class TriviaBot {
 public:
  explicit TriviaBot(std::uint16_t port) {
    line_.Socket().connect({asio::ip::address_v4::loopback(), port});
    line_.Write("NICK TriviaBot\r\nUSER bot 0 * :Trivia Bot\r\n");
    registered_ = line_.ReadLineStartingWith(":irc.test.local 001", 5s).has_value();
    line_.Write("JOIN #trivia\r\n");
    // Only a bot already in the channel hears chathost join it.
    registered_ = registered_ && line_.ReadLineStartingWith(":TriviaBot!", 5s).has_value();
  }
  // Registered and in the channel.
  bool Registered() const { return registered_; }
  // True once `nick` has joined the channel.
  bool SeesJoin(std::string_view nick, std::chrono::milliseconds limit) {
    return line_.ReadLineStartingWith(":" + std::string(nick) + "!", limit).has_value();
  }
  // Asks the round (in colour, as real bots do); returns what came back to the channel in time.
  std::optional<std::string> Ask(const TriviaRound& round, int number, std::chrono::milliseconds limit) {
    Say(round, "\x03" "12\x02" + AskLine(round, number) + "\x0f");
    const auto line = line_.ReadLineStartingWith(":Quizzle!", limit);
    const auto message = line ? ParseIrcLine(*line) : std::nullopt;
    if (!message || message->command != "PRIVMSG" || message->params.size() < 2) return std::nullopt;
    return message->params[1];
  }
  void Reveal(const TriviaRound& round) { Say(round, RevealLine(round)); }
  void Congratulate(const TriviaRound& round) { Say(round, CongratulationsLine(round, "Quizzle", PointsPerQuestion)); }

 private:
  void Say(const TriviaRound& round, const std::string& text) {
    line_.Write("PRIVMSG #trivia :" + (round.emote ? ActionText(text) : text) + "\r\n");
  }
  testing::LineSocket line_;
  bool registered_ = false;
};

class IrcEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    port_ = testing::FreePort();
    const auto conf = sandbox_.Root() / "ngircd.conf";
    std::ofstream(conf) << "[Global]\nName = irc.test.local\nInfo = test server\nListen = 127.0.0.1\nPorts = " << port_
                        << "\nMotdPhrase = \"test\"\n[Options]\nPAM = no\nIdent = no\nDNS = no\n";
    server_ = std::make_unique<ChildProcess>(std::vector<std::string>{NGIRCD_PATH, "-n", "-f", conf.string()},
                                             std::map<std::string, std::string>{});
    ASSERT_TRUE(testing::WaitForListener(port_, 5s)) << "ngircd did not start:\n" << server_->Output();
  }
  void TearDown() override {
    server_->Terminate();
    server_->Wait(5s);
  }

  PluginSandbox sandbox_;
  std::uint16_t port_ = 0;
  std::unique_ptr<ChildProcess> server_;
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

#else
TEST(IrcEndToEndTest, QuizzleAnswersWhatItKnowsAndLearnsTheRest) {
  GTEST_SKIP() << "needs ngircd (Debian package ngircd) and the Quizzle module";
}
#endif

}  // namespace
}  // namespace quizzle::chathost
