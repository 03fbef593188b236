#include "plugin/trivia_places.h"

#include <exception>

#include "platform/user_data.h"
#include "trivia/answers/answer_files.h"

namespace quizzle {

TriviaPlaces ChooseTriviaPlaces(const std::filesystem::path& moduleFile, const std::filesystem::path& hostFolder) {
  if (!hostFolder.empty()) return {hostFolder, SharedTriviaFolder(moduleFile)};
  const std::filesystem::path beside = TriviaFolder(moduleFile);
  std::error_code error;
  if (std::filesystem::is_directory(beside, error)) return {beside, {}};
  std::filesystem::path perUser;
  try {
    perUser = platform::UserDataFolder("quizzle");
  } catch (const std::exception&) {
    // No home folder to keep it in: the folder beside the module is still tried.
  }
  if (perUser.empty()) return {beside, {}};
  // Made here, so that the user finds where to put answer files and the first pair learned has
  // a place; when it cannot be made, the save says why.
  std::filesystem::create_directories(perUser / "Trivia", error);
  return {perUser / "Trivia", SharedTriviaFolder(moduleFile)};
}

}  // namespace quizzle
