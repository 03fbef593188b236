#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

#include "answers/answer_list.h"

namespace quizzle {

// Adds question|answer to `list`, runs `betweenSteps` (a print, if any; its failure is passed
// over), then appends the pair to Custom.dat. Never throws: a failed append leaves the pair in memory.
void LearnPair(AnswerList& list, const std::filesystem::path& triviaFolder, std::u16string_view question,
               std::u16string_view answer, const std::function<void()>& betweenSteps = {});

}  // namespace quizzle
