// Quizzle in chathost plays a real game against each trivia bot that channels run (eggdrop
// running trivia.tcl, MoxQuizz or BogusTrivia; limnoria running TriviaTime), on ngircd. A referee
// in the channel starts the game, wins one question itself, and watches every line: each answer
// Quizzle sends must be the answer to the question then asked (never to a KAOS or unscramble
// question), it must answer at least one of those it was given, and when the game is over
// "Custom.dat" must hold exactly the pairs the bot revealed for the questions Quizzle did not
// know, each once, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "bots/trivia_bot.h"
#include "platform/irc_formatting.h"
#include "hosting/irc_line.h"
#include "support/case_name.h"
#include "support/irc/child_process.h"
#include "support/irc/irc_test_client.h"
#include "support/irc/ngircd_server.h"
#include "support/plugin_sandbox.h"

namespace quizzle::bots::testing {
namespace {

using namespace std::chrono_literals;
using quizzle::testing::ChildProcess;
using quizzle::testing::PrintTo;

// How a question's answer comes out: Quizzle knows it from its file, or has to learn it when the
// bot reveals it after nobody answered, or when another player wins it.
enum class Role { Known, TimesOut, WonByPlayer };

struct Pair {
  std::string category;  // empty for none
  std::string question;
  std::string answer;
  Role role;
  bool known() const { return role == Role::Known; }
};

// The same questions for every bot, each in that bot's own file format.
const std::vector<Pair>& Questions() {
  static const std::vector<Pair> questions{
      // Answers holding ", " and ". ", which reveals must not cut short; the winner's line
      // (trivia.tcl picks it from phrases, one of which starts "Congratulations") names the player.
      // First, as BogusTrivia asks in file order and the game can end once both are learned.
      {"Geography", "What is the capital of the USA?", "Washington, D.C.", Role::TimesOut},
      {"", "Which city has the Gateway Arch?", "St. Louis", Role::WonByPlayer},
      {"Geography", "What is the capital of France?", "Paris", Role::Known},
      {"", "How many legs does a spider have?", "eight", Role::Known},
      {"", "Which band recorded Abbey Road?", "The Beatles", Role::Known},
      {"", "What colour is an emerald?", "green", Role::Known},
  };
  return questions;
}

std::size_t UnknownCount() {
  return static_cast<std::size_t>(std::ranges::count_if(Questions(), [](const Pair& pair) { return !pair.known(); }));
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}
std::string WithoutQuestionMark(std::string text) {
  if (text.ends_with('?')) text.pop_back();
  return text;
}
std::string Prefixed(const Pair& pair, const std::string& separator) {
  return pair.category.empty() ? pair.question : pair.category + separator + pair.question;
}

// A line of "Custom.dat" as the answer-file reader takes it back: a field in double quotes (how a
// pair holding a comma is written) runs to the closing quote, any other to its first comma.
std::string ReadBack(std::string line) {
  if (line.ends_with('\r')) line.pop_back();
  if (line.starts_with('"')) return line.substr(1, line.find('"', 1) - 1);
  return line.substr(0, line.find(','));
}

// One bot: its question file, and the question and the answer as they come out of its channel
// lines (what Quizzle has to match and what it must learn).
struct BotGame {
  const char* name;
  BotScript script;
  std::string (*file)();
  std::string (*shown)(const Pair&);
  std::string (*revealed)(const Pair&);
  std::vector<std::string> neverAnswered;  // what KAOS and unscramble question lines hold
};

// answer|question, without a last line end: trivia.tcl would ask the empty line after it.
std::string TriviaTclFile() {
  std::string file;
  for (const Pair& pair : Questions()) file += (file.empty() ? "" : "\n") + Lower(pair.answer) + "|" + pair.question;
  return file;
}

// Blocks of fields. A question Quizzle knows is solved as soon as its time is up (no hints);
// the others show a hint first, and mark their last word as the part to match, which MoxQuizz
// then shows in an "And should match:" line after the answer.
std::string MoxQuizzFile() {
  std::string file;
  for (const Pair& pair : Questions()) {
    if (!pair.category.empty()) file += "Category: " + pair.category + "\n";
    std::string answer = pair.answer;
    if (!pair.known()) answer.insert(answer.rfind(' ') + 1, "#").append("#");
    file += "Question: " + pair.question + "\nAnswer: " + answer + "\n";
    file += pair.known() ? "Tipcycle: 0\n" : "Tip: " + pair.answer.substr(0, 3) + "...\n";
    file += "\n";
  }
  return file;
}

// [Category: ]question*answer, one a line.
std::string StarredFile() {
  std::string file;
  for (const Pair& pair : Questions()) file += Prefixed(pair, ": ") + "*" + pair.answer + "\n";
  return file;
}

const BotGame Games[] = {
    {"EggdropTriviaTcl",
     BotScript::TriviaTcl,
     TriviaTclFile,
     [](const Pair& pair) { return Upper(pair.question); },
     [](const Pair& pair) { return Upper(pair.answer); },
     {}},
    {"EggdropMoxQuizz",
     BotScript::MoxQuizz,
     MoxQuizzFile,
     [](const Pair& pair) {
       return pair.category.empty() ? pair.question : "(" + pair.category + ") " + pair.question;
     },
     [](const Pair& pair) { return pair.answer; },
     {}},
    {"EggdropBogusTrivia",
     BotScript::BogusTrivia,
     StarredFile,
     [](const Pair& pair) { return WithoutQuestionMark(Prefixed(pair, ": ")); },
     [](const Pair& pair) { return pair.answer; },
     {}},
    {"LimnoriaTriviaTime",
     BotScript::TriviaTime,
     // A KAOS question, which wants every one of several answers, and a word to unscramble.
     [] { return StarredFile() + "KAOS: Primary colours of light*red*green*blue\nUWord*banana\n"; },
     [](const Pair& pair) { return Prefixed(pair, ": "); },
     [](const Pair& pair) { return pair.answer; },
     {"Primary colours of light", "Unscramble the letters"}},
};

// What the referee saw of the game.
struct Transcript {
  struct Answer {
    const Pair* asked;  // the question on the table when it came; null between or before questions
    bool forbidden;     // a KAOS or unscramble question was on the table
    std::string text;
  };
  std::vector<Answer> answers;
  std::set<const Pair*> revealed;
  std::string lines;
};

class RealBotGameTest : public ::testing::TestWithParam<BotGame> {
 protected:
  void SetUp() override {
    if (const std::string missing = TriviaBot::Missing(GetParam().script); !missing.empty()) GTEST_SKIP() << missing;
    ASSERT_TRUE(server_.Listening()) << "ngircd did not start:\n" << server_.Output();
    ASSERT_TRUE(referee_.Registered() && referee_.Join("#trivia"));
  }

  // Reads channel lines until `line` (raw) holds `text`; false when none did in time.
  bool AwaitLineHolding(const std::string& text, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto line = referee_.NextLine(200ms);
      if (line && line->find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Watches the game until every question Quizzle did not know has been revealed and it has
  // answered one it knew, or `limit` has passed.
  Transcript Watch(const TriviaBot& bot, std::chrono::milliseconds limit) {
    const BotGame& game = GetParam();
    Transcript seen;
    const Pair* asked = nullptr;
    bool forbidden = false;
    std::optional<std::pair<std::chrono::steady_clock::time_point, std::string>> playerAnswer;  // when, and what
    auto nextChat = std::chrono::steady_clock::now();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (seen.revealed.size() == UnknownCount() && !seen.answers.empty()) break;
      if (playerAnswer && std::chrono::steady_clock::now() >= playerAnswer->first) {
        referee_.Say("#trivia", playerAnswer->second);
        playerAnswer.reset();
      }
      if (bot.WantsChatter() && std::chrono::steady_clock::now() >= nextChat) {
        referee_.Say("#trivia", "still playing");
        nextChat = std::chrono::steady_clock::now() + 5s;
      }
      const auto line = referee_.NextLine(200ms);
      const auto message = line ? hosting::ParseIrcLine(*line) : std::nullopt;
      if (!message || message->command != "PRIVMSG" || message->params.size() < 2 || message->params[0] != "#trivia")
        continue;
      const std::string text = platform::StripIrcFormatting(message->params[1]);
      seen.lines += std::string(message->Nick()) + ": " + text + "\n";
      if (message->Nick() == "Quizzle") {
        seen.answers.push_back({asked, forbidden, text});
        continue;
      }
      if (message->Nick() != bot.Nick()) continue;
      const auto holds = [&](const std::string& part) { return Lower(text).find(Lower(part)) != std::string::npos; };
      if (std::ranges::any_of(game.neverAnswered, holds)) {
        asked = nullptr;
        forbidden = true;
        continue;
      }
      for (const Pair& pair : Questions()) {
        if (holds(WithoutQuestionMark(pair.question))) {
          // The other player answers a newly asked question after a second, so that Quizzle is
          // first once it has learned the answer.
          if (pair.role == Role::WonByPlayer && asked != &pair)
            playerAnswer.emplace(std::chrono::steady_clock::now() + 1s, pair.answer);
          asked = &pair;
          forbidden = false;
        } else if (!pair.known() && holds(game.revealed(pair))) {
          seen.revealed.insert(&pair);
        }
      }
    }
    return seen;
  }

  quizzle::testing::PluginSandbox sandbox_;
  quizzle::testing::NgircdServer server_{NGIRCD_PATH};
  quizzle::testing::IrcTestClient referee_{server_.Port(), "Referee"};
};

TEST_P(RealBotGameTest, AnswersWhatItKnowsAndLearnsEveryRevealedPairExactly) {
  const BotGame& game = GetParam();
  std::string known;
  for (const Pair& pair : Questions())
    if (pair.known()) known += game.shown(pair) + "|" + pair.answer + "\r\n";
  const auto module = sandbox_.InstallModule(QUIZZLE_MODULE_PATH);
  sandbox_.WriteTriviaFile("Known.dat", known);

  TriviaBot bot(game.script, server_.Port(), game.file());
  ASSERT_TRUE(AwaitLineHolding(":" + bot.Nick() + "!", 30s)) << "the bot did not join:\n" << bot.Log();
  ChildProcess host({CHATHOST_PATH, "--plugin", module.string(), "--server", "127.0.0.1", "--port",
                     std::to_string(server_.Port()), "--channel", "#trivia", "--nick", "Quizzle"},
                    sandbox_.Environment());
  // Answers come a few tenths of a second after the question, as from a quick typist: TriviaTime
  // once lost its next question to an answer that came within milliseconds, on a busy machine.
  host.Write("/loadanswer Known.dat\n/times 40 40 2 2 5 5\n");
  ASSERT_TRUE(AwaitLineHolding(":Quizzle!", 10s)) << "chathost did not join:\n" << host.Output();
  ASSERT_TRUE(host.WaitForOutput("Quizzle Now Loaded: Known.dat", 5s)) << host.Output();
  for (const StartStep& step : bot.StartSteps("Referee")) {
    referee_.Send(step.line);
    if (!step.reply.empty()) {
      ASSERT_TRUE(AwaitLineHolding(step.reply, 20s)) << "no \"" << step.reply << "\" after " << step.line << ":\n"
                                                     << bot.Log();
    }
  }

  const Transcript seen = Watch(bot, 170s);
  // Quizzle reads a reveal as the referee does; give it a moment to write what it learned.
  std::this_thread::sleep_for(1s);
  host.Write("/quit\n");
  EXPECT_EQ(host.Wait(10s), 0) << host.Output();

  EXPECT_FALSE(seen.answers.empty()) << "Quizzle answered nothing:\n" << seen.lines << host.Output();
  for (const auto& answer : seen.answers) {
    EXPECT_FALSE(answer.forbidden) << "answered a KAOS or unscramble question: " << answer.text;
    EXPECT_TRUE(answer.forbidden || (answer.asked && answer.text == Lower(answer.asked->answer)))
        << "answered \"" << answer.text << "\" to " << (answer.asked ? answer.asked->question : "no question");
  }
  std::multiset<std::string> expected;
  for (const Pair* pair : seen.revealed) expected.insert(game.shown(*pair) + "|" + game.revealed(*pair));
  std::multiset<std::string> learned;
  std::istringstream custom(sandbox_.ReadTriviaFile("Custom.dat"));
  for (std::string line; std::getline(custom, line);) learned.insert(ReadBack(line));
  EXPECT_EQ(learned, expected) << "the game:\n" << seen.lines;
  const std::string log = bot.Log();
  EXPECT_EQ(seen.revealed.size(), UnknownCount()) << "not every unknown question was revealed in time:\n"
                                                  << seen.lines << "\nthe bot's last output:\n"
                                                  << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
}

INSTANTIATE_TEST_SUITE_P(Bots, RealBotGameTest, ::testing::ValuesIn(Games), quizzle::testing::CaseName());

}  // namespace
}  // namespace quizzle::bots::testing
