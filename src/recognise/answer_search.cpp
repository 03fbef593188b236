#include "recognise/answer_search.h"

#include "platform/lower_case.h"

namespace quizzle {

std::optional<std::size_t> FindAnswer(const AnswerList& list, std::u16string_view question) noexcept {
  const std::size_t count = list.EntryCount();
  for (std::size_t position = 0; position < count; ++position) {
    // Lower-casing keeps the length, so only entries whose question is as long can be equal.
    if (list.QuestionLength(position) != question.size()) continue;
    if (platform::EqualsIgnoringCase(list.QuestionPart(position), question)) return position;
  }
  return std::nullopt;
}

}  // namespace quizzle
