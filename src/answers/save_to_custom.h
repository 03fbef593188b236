#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Timer {

// Why question|answer cannot be kept in Custom.dat, as a sentence for the chat window, or
// nullopt when it can. A pair is kept only when its line reads back as exactly the same question
// and answer: the file format has no escape, and the file's encoding may lack characters.
std::optional<std::u16string> WhyNotKept(const std::filesystem::path& triviaFolder, std::u16string_view question,
                                         std::u16string_view answer);

// Appends "question|answer" CR LF to Custom.dat in the trivia folder, quoted when the reader
// would not otherwise read it back as one field. Throws quizzle::Failure when it cannot append
// (WhyNotKept gives a reason, or the file refuses the write).
void SaveToCustom(const std::filesystem::path& triviaFolder, std::u16string_view question,
                  std::u16string_view answer);

}  // namespace Timer
