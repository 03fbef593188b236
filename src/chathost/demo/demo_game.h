#pragma once
// chathost's demo: a trivia game played locally. A scripted trivia bot asks its rounds in the chat
// window, hears what the user's plug-ins send, congratulates a right answer and reveals the
// others; at the end it clicks the plug-in's menu entry to show its status.
#include <functional>
#include <string>
#include <vector>

#include "chathost/host_session.h"
#include "chathost/demo/trivia_bot_lines.h"

namespace quizzle::chathost {

struct DemoSetup {
  std::string menuEntry;  // the plug-in's entry, clicked at the end
  std::string answerFile = "Sample.dat";
  std::string times = "20 30 4 7 10 15";
  std::string botNick = "TriviaBot";
  std::string channel = "#trivia";
  std::int32_t thinkingPause = 1500;  // milliseconds before the bot reveals an unanswered round
  std::int32_t roundPause = 1200;     // milliseconds between rounds
};

class DemoGame {
 public:
  DemoGame(HostSession& session, DemoSetup setup, std::function<void(std::int32_t)> wait)
      : session_(session), setup_(std::move(setup)), wait_(std::move(wait)) {}

  // The channel listener: what the user's side said.
  void Heard(std::string_view text) { heard_.emplace_back(text); }

  // Loads the answer file, sets quick timing values, plays every round, then shows the status.
  void Play(const std::vector<TriviaRound>& rounds, std::string_view profile, std::string_view userNick);

 private:
  void Say(const TriviaRound& round, const std::string& line);

  HostSession& session_;
  DemoSetup setup_;
  std::function<void(std::int32_t)> wait_;
  std::vector<std::string> heard_;
};

// The rounds chathost carries for --demo.
std::vector<TriviaRound> BuiltInDemoRounds();

}  // namespace quizzle::chathost
