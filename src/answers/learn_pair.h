#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "answers/answer_list.h"

namespace quizzle {

// Learns question|answer: adds it to `list`, runs `betweenSteps` (a print, if any; its failure
// is passed over), then appends it to Custom.dat. Never throws. Returns nullopt when the pair was
// kept, or the line that tells the user it was not:
// - "Not learned: <why>" for a pair Custom.dat cannot give back exactly; it is left out of the
//   list too, so that it is answered the same before and after the next load;
// - "Could not save to Custom.dat: <reason>" when the file refused the write; the pair stays
//   in the list for the session.
std::optional<std::u16string> LearnPair(AnswerList& list, const std::filesystem::path& triviaFolder,
                                        std::u16string_view question, std::u16string_view answer,
                                        const std::function<void()>& betweenSteps = {});

}  // namespace quizzle
