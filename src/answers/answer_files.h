#pragma once
// The answer files in the Trivia folder beside the plug-in's module file: reading one into the
// answer list, and learning a pair, which adds it to the list and appends it to Custom.dat.
#include <filesystem>
#include <functional>
#include <string_view>

#include "answers/answer_list.h"

namespace quizzle {

// Every answer file lies in the folder "Trivia" beside the plug-in's module file.
std::filesystem::path TriviaFolder(const std::filesystem::path& moduleFile);
// The folder's path joined with the name exactly as typed (it may hold further folder names).
std::filesystem::path TriviaFile(const std::filesystem::path& triviaFolder, std::u16string_view name);

inline constexpr std::u16string_view CustomFileName = u"Custom.dat";

// Reads TriviaFolder + name field by field into `list` with AppendEntry. Throws quizzle::Failure
// when the file cannot be opened (nothing added) or a read fails midway (earlier fields kept).
void LoadAnswerFile(AnswerList& list, const std::filesystem::path& triviaFolder, std::u16string_view name);

// Adds question|answer to `list`, runs `betweenSteps` (a print, if any; its failure is passed
// over), then appends the pair to Custom.dat. Never throws: a failed append leaves the pair in memory.
void LearnPair(AnswerList& list, const std::filesystem::path& triviaFolder, std::u16string_view question,
               std::u16string_view answer, const std::function<void()>& betweenSteps = {});

}  // namespace quizzle

namespace Timer {

// Appends "question|answer" CR LF to Custom.dat in the trivia folder, quoted when the reader
// would not otherwise read it back as one field. Throws quizzle::Failure when it cannot append.
void SaveToCustom(const std::filesystem::path& triviaFolder, std::u16string_view question,
                  std::u16string_view answer);

}  // namespace Timer
