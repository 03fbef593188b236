// Many games in one znc, and games that outlive a restart: the module in a real znc with two
// users and three networks on two ngircd servers, each game with its scripted bot, and a znc
// stopped and started again.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "chathost/demo/trivia_bot_lines.h"
#include "module_talk.h"
#include "support/irc/irc_test_client.h"
#include "support/wait_until.h"
#include "znc_instance.h"

namespace quizzle::bouncer {
namespace {

using namespace std::chrono_literals;
using chathost::AskLine;
using chathost::RevealLine;
using chathost::TriviaRound;
using quizzle::testing::IrcTestClient;
using testing::Command;
using testing::ZncInstance;

#if defined(ZNC_PATH) && defined(NGIRCD_PATH)

constexpr const char* Answers = "What is two plus two?|Four\r\nCapital of France?|Paris\r\n";

// One game: a bot in a channel of one server, and the ZNC user who plays it, attached.
struct Game {
  std::string user, nick, network, channel, botNick;
  std::unique_ptr<IrcTestClient> bot, client;

  void Ask(const TriviaRound& round, int number) const {
    round.emote ? bot->Emote(channel, AskLine(round, number)) : bot->Say(channel, AskLine(round, number));
  }
  void Reveal(const TriviaRound& round) const { bot->Say(channel, RevealLine(round)); }
  std::optional<std::string> Answered(std::chrono::milliseconds limit) const {
    return bot->NextMessage(nick, channel, limit);
  }
};

class ZncNetworksTest : public ::testing::Test {
 protected:
  explicit ZncNetworksTest(std::vector<testing::ZncUser> users = {}, std::size_t servers = 1)
      : znc_(users.empty() ? ZncInstance::OneNetwork() : users, servers) {
    znc_.WriteTriviaFile("Test.dat", Answers);
  }
  void TearDown() override {
    if (!znc_.Running()) return;
    EXPECT_EQ(znc_.StopZnc(), 0) << znc_.Log();
    EXPECT_EQ(znc_.Log().find("Sanitizer"), std::string::npos) << znc_.Log();
  }

  // A bot called `botNick` in `channel` of `server`, and `user`'s client attached to `network`.
  Game Join(std::size_t server, const std::string& botNick, const std::string& user, const std::string& nick,
            const std::string& network, const std::string& channel) {
    Game game{user, nick, network, channel, botNick, nullptr, nullptr};
    game.bot = std::make_unique<IrcTestClient>(znc_.IrcPort(server), botNick);
    EXPECT_TRUE(game.bot->Registered() && game.bot->Join(channel)) << znc_.Log();
    return game;
  }
  // Waits until the user's znc has joined the game's channel (after a quit, when `afterQuit`).
  static bool Joined(const Game& game, bool afterQuit = false) {
    const std::string from = ":" + game.nick + "!";
    for (bool quit = !afterQuit;;) {
      const auto line = game.bot->NextLineStartingWith(from, 10s);
      if (!line) return false;
      quit = quit || line->find(" QUIT ") != std::string::npos;
      if (quit && line->ends_with(" JOIN :" + game.channel)) return true;
    }
  }
  void Attach(Game& game) {
    game.client =
        std::make_unique<IrcTestClient>(znc_.ZncPort(), game.nick, ZncInstance::LoginTo(game.user, game.network));
    ASSERT_TRUE(game.client->Registered()) << znc_.Log();
  }
  // The user chooses the answers and the bot in the game's channel, typed without slashes.
  void Prepare(Game& game, const std::string& times = "0 0 0 0 0 0") {
    const std::string to = game.channel + " ";
    ASSERT_TRUE(Command(*game.client, game.nick, to + "loadanswer Test.dat", "Quizzle Now Loaded: Test.dat"))
        << znc_.Log();
    ASSERT_TRUE(
        Command(*game.client, game.nick, to + "triviabot " + game.botNick, "Quizzle Trivia Bots: " + game.botNick));
    game.client->Say("*quizzle", to + "times " + times);
  }
  std::string Learned(const Game& game) const {
    return znc_.ReadNetworkFile(game.user, game.network, "Trivia/Custom.dat");
  }

  ZncInstance znc_;
};

// Two networks of one user on two servers, each with a bot called TriviaBot, the second a
// stranger to the first; and a second ZNC user on the first server. Played at once, each game
// learns exactly its own pairs and keeps its settings to itself.
class ZncTwoNetworksTest : public ZncNetworksTest {
 protected:
  ZncTwoNetworksTest()
      : ZncNetworksTest({{"user", "Quizzle", {{"alpha", 0, "#trivia"}, {"beta", 1, "#trivia"}}},
                         {"bob", "Bobzzle", {{"home", 0, "#other"}}}},
                        2) {}
};

TEST_F(ZncTwoNetworksTest, TwoNetworksAndTwoUsersPlayAtOnceEachLearningExactlyItsOwnPairs) {
  ASSERT_TRUE(znc_.StartIrcServer()) << znc_.Log();
  Game alpha = Join(0, "TriviaBot", "user", "Quizzle", "alpha", "#trivia");
  Game beta = Join(1, "TriviaBot", "user", "Quizzle", "beta", "#trivia");
  Game bob = Join(0, "QuizBot", "bob", "Bobzzle", "home", "#other");
  ASSERT_TRUE(znc_.StartZnc()) << znc_.Log();
  for (Game* game : {&alpha, &beta, &bob}) {
    ASSERT_TRUE(Joined(*game)) << "znc did not join:\n" << znc_.Log();
    Attach(*game);
    Prepare(*game, game == &bob ? "1 2 3 4 5 6" : "0 0 0 0 0 0");
  }

  // Interleaved as a shared pending question would mix them up: the stranger on beta reveals
  // while alpha's question waits.
  const TriviaRound peru{false, "Capital of Peru?", "Lima"}, ocean{false, "Largest ocean?", "Pacific"},
      river{false, "Longest river?", "Nile"};
  const auto step = [](auto&& action) {
    action();
    std::this_thread::sleep_for(100ms);  // the next line comes after this one has been handled
  };
  step([&] { alpha.Ask(peru, 1); });
  step([&] { bob.Ask(river, 1); });
  step([&] { beta.Reveal({false, "", "The Thames"}); });
  step([&] { beta.Ask(ocean, 1); });
  step([&] { alpha.Reveal(peru); });
  step([&] { beta.Reveal(ocean); });
  step([&] { bob.Reveal(river); });
  EXPECT_TRUE(quizzle::testing::WaitUntil([&] { return !Learned(bob).empty(); }, 5s));
  EXPECT_EQ(Learned(alpha), "Capital of Peru?|Lima\r\n");
  EXPECT_EQ(Learned(beta), "Largest ocean?|Pacific\r\n");
  EXPECT_EQ(Learned(bob), "Longest river?|Nile\r\n");

  // Each answers what its own game taught it (emotes are always answered), and nothing else.
  alpha.Ask({true, peru.question, ""}, 2);
  beta.Ask({true, ocean.question, ""}, 2);
  bob.Ask({true, river.question, ""}, 2);
  EXPECT_EQ(alpha.Answered(5s), "lima");
  EXPECT_EQ(beta.Answered(5s), "pacific");
  EXPECT_EQ(bob.Answered(5s), "nile");
  alpha.Ask({true, ocean.question, ""}, 3);
  EXPECT_EQ(alpha.Answered(1s), std::nullopt) << "alpha answered beta's question";

  // Settings are per network; one user can neither read the other's files nor load code.
  const std::string alphaSettings = znc_.ReadNetworkFile("user", "alpha", "Quizzle/settings.ini");
  const std::string bobSettings = znc_.ReadNetworkFile("bob", "home", "Quizzle/settings.ini");
  EXPECT_NE(alphaSettings.find("A1 = 0"), std::string::npos) << alphaSettings;
  EXPECT_NE(alphaSettings.find("Bots = TriviaBot"), std::string::npos) << alphaSettings;
  EXPECT_NE(bobSettings.find("A1 = 1"), std::string::npos) << bobSettings;
  EXPECT_NE(bobSettings.find("Bots = QuizBot"), std::string::npos) << bobSettings;
  EXPECT_TRUE(Command(*bob.client, bob.nick,
                      "loadanswer ../../../../user/networks/alpha/moddata/quizzle/Trivia/Custom.dat",
                      "outside the Trivia folder"));
  bob.client->Say("*status", "unloadmod quizzle");
  bob.client->Say("*status", "loadmod quizzle #other " ZNC_MODULE_PATH);
  EXPECT_TRUE(testing::Says(*bob.client, "*status", bob.nick, "Only a ZNC administrator may choose the plug-ins", 5s));
}

// After a restart of znc Quizzle plays on with the answer file each channel last loaded, with
// no line typed and no client attached; a file that can no longer be read is reported once.
class ZncRestartTest : public ZncNetworksTest {
 protected:
  ZncRestartTest() : ZncNetworksTest(ZncInstance::OneNetwork("#trivia #other")) {}
};

TEST_F(ZncRestartTest, RestartLoadsEachChannelsAnswerFileAgainAndAnswersWithNothingTyped) {
  znc_.WriteTriviaFile("Gone.dat", Answers);
  ASSERT_TRUE(znc_.StartIrcServer()) << znc_.Log();
  Game trivia = Join(0, "TriviaBot", "user", ZncInstance::Nick, "test", "#trivia");
  ASSERT_TRUE(trivia.bot->Join("#other"));
  ASSERT_TRUE(znc_.StartZnc()) << znc_.Log();
  ASSERT_TRUE(Joined(trivia)) << znc_.Log();
  Attach(trivia);
  Prepare(trivia);
  ASSERT_TRUE(Command(*trivia.client, trivia.nick, "#other /loadanswer Gone.dat", "Quizzle Now Loaded: Gone.dat"));
  // The module notes the file once the plug-in's call has returned, a moment after its line.
  ASSERT_TRUE(quizzle::testing::WaitUntil(
      [&] { return znc_.ReadNetworkFile("user", "test", ".registry").find("other") != std::string::npos; }, 5s));
  trivia.client->Send("QUIT :bye");
  trivia.client.reset();

  ASSERT_EQ(znc_.StopZnc(), 0) << znc_.Log();
  znc_.RemoveTriviaFile("Gone.dat");
  ASSERT_TRUE(znc_.StartZnc()) << znc_.Log();
  ASSERT_TRUE(Joined(trivia, /*afterQuit*/ true)) << "znc did not come back:\n" << znc_.Log();
  trivia.Ask({true, "Capital of France?", ""}, 1);
  EXPECT_EQ(trivia.Answered(5s), "paris") << znc_.Log();

  Attach(trivia);
  const auto reported = testing::ModuleSays(*trivia.client, trivia.nick, "Could not load Gone.dat again");
  ASSERT_TRUE(reported) << znc_.Log();
  EXPECT_EQ(reported->find("[#other]"), 0u) << *reported;
  EXPECT_EQ(testing::ModuleSays(*trivia.client, trivia.nick, "Could not load", 1s), std::nullopt) << "reported twice";
}

#endif

}  // namespace
}  // namespace quizzle::bouncer
