#pragma once
// Every answer file lies in the folder "Trivia" beside the plug-in's module file.
#include <filesystem>
#include <string_view>

namespace quizzle {

std::filesystem::path TriviaFolder(const std::filesystem::path& moduleFile);
// The folder's path joined with the name exactly as typed (it may hold further folder names).
std::filesystem::path TriviaFile(const std::filesystem::path& triviaFolder, std::u16string_view name);

inline constexpr std::u16string_view CustomFileName = u"Custom.dat";

}  // namespace quizzle
