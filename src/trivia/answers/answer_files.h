#pragma once
// The answer files in the Trivia folder beside the plug-in's module file: where they are, and
// reading one into the answer list.
#include <filesystem>
#include <string>
#include <string_view>

#include "trivia/answers/answer_list.h"

namespace quizzle {

// Every answer file lies in the folder "Trivia" beside the plug-in's module file.
std::filesystem::path TriviaFolder(const std::filesystem::path& moduleFile);
// The answer files shipped with the module, which a host's own Trivia folder shares: the Trivia
// folder beside it where one exists (build trees, tests), else PREFIX/share/quizzle/Trivia for a
// module in PREFIX/lib/quizzle.
std::filesystem::path SharedTriviaFolder(const std::filesystem::path& moduleFile);
// The folder's path joined with the name exactly as typed (it may hold further folder names).
std::filesystem::path TriviaFile(const std::filesystem::path& triviaFolder, std::u16string_view name);

inline constexpr std::u16string_view CustomFileName = u"Custom.dat";

// The folder "/loadanswer" reads `name` from. Without `shared` (empty): `own`, the name as typed.
// With it: a name that would climb out of the folders (a ".." step) is refused (BadFileName; an
// absolute name is joined as text and stays inside), and a file that `own` lacks but `shared` holds is read from
// `shared`; Custom.dat always from `own`.
std::filesystem::path AnswerFileFolder(const std::filesystem::path& own, const std::filesystem::path& shared,
                                       std::u16string_view name);

// Reads TriviaFolder + name field by field into `list` with AppendEntry. Throws quizzle::Failure
// when the file cannot be opened (nothing added) or a read fails midway (earlier fields kept).
void LoadAnswerFile(AnswerList& list, const std::filesystem::path& triviaFolder, std::u16string_view name);

}  // namespace quizzle
