#pragma once
// The lines of a scripted trivia bot, in the two forms such bots use: channel talk
// ("Q #1: ...", "Answer: ...", "Congratulations ...") and emotes ("(1) $5 Question: ...",
// "... the answer(s): ...", "(...) Well done. ..."): the demo game's bot.
#include <string>
#include <string_view>
#include <vector>

namespace quizzle::chathost {

// What the bot gives for each right answer.
inline constexpr int PointsPerQuestion = 5;

struct TriviaRound {
  bool emote;
  std::string question;
  std::string answer;
};

// Lines "talk|QUESTION|ANSWER" or "emote|QUESTION|ANSWER"; blank lines and '#' lines skipped,
// lines of any other shape too.
std::vector<TriviaRound> ParseTriviaRounds(std::string_view text);

std::string AskLine(const TriviaRound& round, int number);
std::string RevealLine(const TriviaRound& round);
std::string CongratulationsLine(const TriviaRound& round, std::string_view winner, int score);
// Whether `said` is the answer, ignoring case and blanks around it.
bool IsRightAnswer(const TriviaRound& round, std::string_view said);

}  // namespace quizzle::chathost
