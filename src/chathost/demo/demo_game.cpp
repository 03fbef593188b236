/*
 * Plays scripted trivia rounds against a chat session. The bot's lines enter as received events,
 * the lines collected in heard_ decide whether a round was won, and the score grows from round to
 * round. The answer file and the times are set by typed commands before the first question.
 */
#include "chathost/demo/demo_game.h"

#include <algorithm>

#include "chathost/demo/demo_script.h"
#include "hosting/chat_event_ids.h"

namespace quizzle::chathost {

std::vector<TriviaRound> BuiltInDemoRounds() { return ParseTriviaRounds(DemoScript); }

void DemoGame::Say(const TriviaRound& round, const std::string& line) {
  session_.Received(
      {round.emote ? hosting::event_id::Emote : hosting::event_id::Talk, setup_.botNick, line, setup_.channel});
}

void DemoGame::Play(const std::vector<TriviaRound>& rounds, std::string_view profile, std::string_view userNick) {
  session_.Start(profile);
  session_.Typed("/loadanswer " + setup_.answerFile);
  session_.Typed("/times " + setup_.times);
  int score = 0;
  // Quitting is tested only between rounds: a round under way is finished, and the menu click
  // after the loop still happens.
  for (std::size_t i = 0; i < rounds.size() && !session_.QuitRequested(); ++i) {
    const TriviaRound& round = rounds[i];
    wait_(setup_.roundPause);
    // Cleared before the question, so that a line from an earlier round cannot win this one.
    heard_.clear();
    // A demo session is settled: the plug-in's answer, after its typing delay, has arrived when
    // this returns.
    Say(round, AskLine(round, static_cast<int>(i + 1)));
    // One right line among those heard is enough; wrong ones cost nothing.
    const bool answered =
        std::any_of(heard_.begin(), heard_.end(), [&](const std::string& said) { return IsRightAnswer(round, said); });
    if (answered) {
      score += PointsPerQuestion;
      Say(round, CongratulationsLine(round, userNick, score));
    } else {
      wait_(setup_.thinkingPause);
      Say(round, RevealLine(round));
    }
  }
  session_.ClickMenu(setup_.menuEntry);
}

}  // namespace quizzle::chathost
