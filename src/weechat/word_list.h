#pragma once
// Lists kept as one text: the settings' comma-separated names, a command's blank-separated words.
#include <string>
#include <string_view>
#include <vector>

namespace quizzle::weechat {

// The words between the separators; empty words are left out.
inline std::vector<std::string> Words(std::string_view text, char separator) {
  std::vector<std::string> words;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(separator), text.size());
    if (end > 0) words.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return words;
}

inline std::string Joined(const std::vector<std::string>& words, std::string_view separator) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : std::string(separator)) + word;
  return text;
}

}  // namespace quizzle::weechat
