/*
 * Reads "form|question|answer" text into rounds and builds what the bot says about each of them.
 * The round's emote flag picks one of two wordings, and nothing is kept between calls, so round
 * number and score come from the caller.
 */
#include "chathost/demo/trivia_bot_lines.h"

#include "platform/ascii_text.h"

namespace quizzle::chathost {
std::vector<TriviaRound> ParseTriviaRounds(std::string_view text) {
  std::vector<TriviaRound> rounds;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without '\n' leaves an empty view, which ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    const auto first = line.find('|');
    // Without a first bar this is npos too, so one test covers both bars.
    const auto second = first == std::string_view::npos ? first : line.find('|', first + 1);
    if (second == std::string_view::npos) continue;
    const std::string_view form = line.substr(0, first);
    if (form != "talk" && form != "emote") continue;
    // Only the first two bars split: "talk|Q|a|b" gives the answer "a|b". The strings are copied,
    // so the rounds may outlive `text`.
    rounds.push_back({form == "emote", std::string(line.substr(first + 1, second - first - 1)),
                      std::string(line.substr(second + 1))});
  }
  return rounds;
}

std::string AskLine(const TriviaRound& round, int number) {
  const std::string n = std::to_string(number);
  if (round.emote) return "(" + n + ") $" + std::to_string(PointsPerQuestion) + " Question: " + round.question;
  return "Q #" + n + ": " + round.question;
}

std::string RevealLine(const TriviaRound& round) {
  if (round.emote) return "Time is up, the answer(s): " + round.answer;
  return "Answer: " + round.answer;
}

std::string CongratulationsLine(const TriviaRound& round, std::string_view winner, int score) {
  const std::string points = std::to_string(score);
  if (round.emote) return "(" + round.answer + ") Well done. $" + points + " for " + std::string(winner);
  return "Congratulations " + std::string(winner) + "! Answer: " + round.answer + ". score: " + points;
}

bool IsRightAnswer(const TriviaRound& round, std::string_view said) {
  // The whole text must match: " PARIS " is right for "Paris", "it is Paris" is not.
  return platform::EqualsIgnoringAsciiCase(platform::TrimBlanks(said), platform::TrimBlanks(round.answer));
}

}  // namespace quizzle::chathost
