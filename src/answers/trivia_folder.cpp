#include "answers/trivia_folder.h"

#include "platform/utf16.h"

namespace quizzle {

std::filesystem::path TriviaFolder(const std::filesystem::path& moduleFile) {
  return moduleFile.parent_path() / "Trivia";
}

std::filesystem::path TriviaFile(const std::filesystem::path& triviaFolder, std::u16string_view name) {
  // Joined as text rather than with operator/, so a name typed with a leading '/' still names a
  // file inside the folder instead of replacing the whole path.
  std::filesystem::path file = triviaFolder;
  file += std::filesystem::path::preferred_separator;
  file += platform::ToUtf8(name);
  return file;
}

}  // namespace quizzle
