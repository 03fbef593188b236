#include "answers/learn_pair.h"

#include <string>

#include "answers/save_to_custom.h"

namespace quizzle {

void LearnPair(AnswerList& list, const std::filesystem::path& triviaFolder, std::u16string_view question,
               std::u16string_view answer, const std::function<void()>& betweenSteps) {
  // Learning happens inside a chat event, which must never fail: each step that cannot be
  // completed is passed over and the next one runs.
  try {
    std::u16string entry;
    entry.reserve(question.size() + 1 + answer.size());
    entry.append(question).append(u"|").append(answer);
    list.AppendEntry(entry);
  } catch (...) {
  }
  if (betweenSteps) {
    try {
      betweenSteps();
    } catch (...) {
    }
  }
  try {
    Timer::SaveToCustom(triviaFolder, question, answer);
  } catch (...) {
  }
}

}  // namespace quizzle
