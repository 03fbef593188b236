#pragma once
// The answer files in the Trivia folder beside the plug-in's module file: reading one into the
// answer list, and learning a pair, which adds it to the list and appends it to Custom.dat.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "trivia/answers/answer_list.h"

namespace quizzle {

// Every answer file lies in the folder "Trivia" beside the plug-in's module file.
std::filesystem::path TriviaFolder(const std::filesystem::path& moduleFile);
// The folder's path joined with the name exactly as typed (it may hold further folder names).
std::filesystem::path TriviaFile(const std::filesystem::path& triviaFolder, std::u16string_view name);

inline constexpr std::u16string_view CustomFileName = u"Custom.dat";

// The folder "/loadanswer" reads `name` from. Without `shared` (empty): `own`, the name as typed.
// With it: a name that would leave the folders (an absolute path, a ".." step) is refused
// (BadFileName), and a file that `own` lacks but `shared` holds is read from `shared`; Custom.dat
// always from `own`.
std::filesystem::path AnswerFileFolder(const std::filesystem::path& own, const std::filesystem::path& shared,
                                       std::u16string_view name);

// Reads TriviaFolder + name field by field into `list` with AppendEntry. Throws quizzle::Failure
// when the file cannot be opened (nothing added) or a read fails midway (earlier fields kept).
void LoadAnswerFile(AnswerList& list, const std::filesystem::path& triviaFolder, std::u16string_view name);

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
