#include "trivia/answers/answer_files.h"

#include <algorithm>
#include <string>

#include "platform/failure.h"
#include "platform/text_file.h"
#include "platform/utf16.h"

namespace quizzle {

std::filesystem::path TriviaFolder(const std::filesystem::path& moduleFile) {
  return moduleFile.parent_path() / "Trivia";
}

std::filesystem::path SharedTriviaFolder(const std::filesystem::path& moduleFile) {
  const std::filesystem::path beside = TriviaFolder(moduleFile);
  std::error_code error;
  if (std::filesystem::is_directory(beside, error)) return beside;
  return (moduleFile.parent_path() / "../../share/quizzle/Trivia").lexically_normal();
}

std::filesystem::path TriviaFile(const std::filesystem::path& triviaFolder, std::u16string_view name) {
  // Joined as text rather than with operator/, so a name typed with a leading '/' still names a
  // file inside the folder instead of replacing the whole path.
  // Through UTF-8 text, which every system's paths take without loss.
  const std::string utf8 = platform::ToUtf8(name);
  std::filesystem::path file = triviaFolder;
  file += std::filesystem::path::preferred_separator;
  file += std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
  return file;
}

std::filesystem::path AnswerFileFolder(const std::filesystem::path& own, const std::filesystem::path& shared,
                                       std::u16string_view name) {
  if (shared.empty()) return own;
  const std::filesystem::path typed = TriviaFile({}, name).relative_path();
  const bool climbs =
      std::any_of(typed.begin(), typed.end(), [](const std::filesystem::path& step) { return step == ".."; });
  // An absolute name needs no check: joined as text, it names a file inside the folder.
  if (climbs) {
    throw Failure(ErrorNumber::BadFileName,
                  "\"" + platform::ToUtf8(name) + "\" names a file outside the Trivia folder");
  }
  // A file in neither folder is reported missing from the one the user keeps.
  std::error_code missing;
  if (name == CustomFileName || std::filesystem::exists(TriviaFile(own, name), missing) ||
      !std::filesystem::exists(TriviaFile(shared, name), missing)) {
    return own;
  }
  return shared;
}

void LoadAnswerFile(AnswerList& list, const std::filesystem::path& triviaFolder, std::u16string_view name) {
  const platform::TextFileReader file(TriviaFile(triviaFolder, name));
  const AnswerList::Bulk bulk(list);  // indexes what was read, even when reading fails midway
  // A file of n bytes decodes to at most n code units; separators make the estimate a little high.
  list.ReserveText(static_cast<std::size_t>(std::min<std::uint64_t>(file.TextSize(), SIZE_MAX)));
  list.AppendTextFile(file);
}

}  // namespace quizzle
