#pragma once
#include <filesystem>
#include <string_view>

namespace Timer {

// Appends "question|answer" CR LF to Custom.dat in the trivia folder, quoted when the reader
// would not otherwise read it back as one field. Throws quizzle::Failure when it cannot append.
void SaveToCustom(const std::filesystem::path& triviaFolder, std::u16string_view question,
                  std::u16string_view answer);

}  // namespace Timer
