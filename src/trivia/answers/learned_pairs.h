#pragma once
// Learning a pair: it joins the answer list and is appended to Custom.dat in the Trivia folder,
// but only in a form that reads back as exactly the same question and answer.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "trivia/answers/answer_list.h"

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

// Why question|answer cannot be kept in Custom.dat, as a sentence for the chat window, or
// nullopt when it can. A pair is kept only when its line reads back as exactly the same question
// and answer: the file format has no escape, and the file's encoding may lack characters.
std::optional<std::u16string> WhyNotKept(const std::filesystem::path& triviaFolder, std::u16string_view question,
                                         std::u16string_view answer);

// Appends "question|answer" CR LF to Custom.dat in the trivia folder, quoted when the reader
// would not otherwise read it back as one field. Throws quizzle::Failure when it cannot append
// (WhyNotKept gives a reason, or the file refuses the write).
void SaveToCustom(const std::filesystem::path& triviaFolder, std::u16string_view question, std::u16string_view answer);

}  // namespace quizzle
