#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

#include "answers/answer_list.h"

namespace quizzle {

// The first entry, from position 0 up, whose question part equals `question` ignoring case;
// entries without '|' are passed over. One pass, no copies.
std::optional<std::size_t> FindAnswer(const AnswerList& list, std::u16string_view question) noexcept;

}  // namespace quizzle
