#pragma once
// A real trivia bot for one test: Debian's eggdrop running one of the scripts vendored beside this
// file, or Debian's limnoria running TriviaTime, in a folder of its own, on the test's ngircd,
// set up for quick rounds (a few seconds between hints) and given the test's question file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/irc/child_process.h"
#include "support/temp_folder.h"

namespace quizzle::bots::testing {

enum class BotScript { TriviaTcl, MoxQuizz, BogusTrivia, TriviaTime };

// A line the referee sends to get the game going, and what it then waits for from the bot (in
// the channel or to itself) before the next one; "" waits for nothing.
struct StartStep {
  std::string line;
  std::string reply;
};

class TriviaBot {
 public:
  // Whether this machine has the host program the script runs in; otherwise why not.
  static std::string Missing(BotScript script);

  // Starts the bot on the loopback `port`, asking `questions` (a file in the script's own format).
  TriviaBot(BotScript script, std::uint16_t port, const std::string& questions);
  TriviaBot(const TriviaBot&) = delete;
  TriviaBot& operator=(const TriviaBot&) = delete;
  ~TriviaBot();

  const std::string& Nick() const { return nick_; }
  // What the referee (nick `referee`) sends once the bot is in the channel.
  std::vector<StartStep> StartSteps(const std::string& referee) const;
  // MoxQuizz halts a game when nobody has spoken for a while; someone has to chat.
  bool WantsChatter() const { return script_ == BotScript::MoxQuizz; }
  std::string Log() { return process_ ? process_->Output() : "not started"; }

 private:
  void StartEggdrop(const std::string& scriptLines);
  void StartTriviaTcl(const std::string& questions);
  void StartMoxQuizz(const std::string& questions);
  void StartBogusTrivia(const std::string& questions);
  void StartTriviaTime(const std::string& questions);
  void Start(std::vector<std::string> argv);

  BotScript script_;
  std::uint16_t port_;
  std::string nick_;
  quizzle::testing::TempFolder folder_;
  std::unique_ptr<quizzle::testing::ChildProcess> process_;
};

}  // namespace quizzle::bots::testing
