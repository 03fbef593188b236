#pragma once
#include <filesystem>
#include <string_view>

#include "answers/answer_list.h"

namespace quizzle {

// Reads TriviaFolder + name field by field into `list` with AppendEntry. Throws quizzle::Failure
// when the file cannot be opened (nothing added) or a read fails midway (earlier fields kept).
void LoadAnswerFile(AnswerList& list, const std::filesystem::path& triviaFolder, std::u16string_view name);

}  // namespace quizzle
