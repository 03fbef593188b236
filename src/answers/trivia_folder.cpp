#include "answers/trivia_folder.h"

#include <string>

#include "platform/utf16.h"

namespace quizzle {

std::filesystem::path TriviaFolder(const std::filesystem::path& moduleFile) {
  return moduleFile.parent_path() / "Trivia";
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

}  // namespace quizzle
