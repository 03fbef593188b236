#pragma once
// The flood a stranger can send: many questions an answer file knows, asked one after another.
// Each host's end-to-end test floods its channel with them and times the user's own line.
#include <string>

namespace quizzle::testing {

inline constexpr int FloodQuestions = 100;

// "Question number N?", answered "AnswerN".
inline std::string FloodQuestion(int number) { return "Question number " + std::to_string(number) + "?"; }

// The answer file that knows all FloodQuestions of them.
inline std::string FloodAnswerFile() {
  std::string lines;
  for (int n = 1; n <= FloodQuestions; ++n) lines += FloodQuestion(n) + "|Answer" + std::to_string(n) + "\r\n";
  return lines;
}

}  // namespace quizzle::testing
