#pragma once
// Text cut into words and words joined into text: a command line's first word and the rest, the
// pieces of a trivia bot's line, lists of names kept as one text. Exact searches, one code unit
// at a time, for narrow and UTF-16 text alike.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quizzle::platform {

template <class Char>
struct FirstSplit {
  std::basic_string_view<Char> before;                // the whole text when the delimiter is missing
  std::optional<std::basic_string_view<Char>> after;  // everything after the first delimiter
};

namespace text_cuts_detail {

template <class Char>
constexpr FirstSplit<Char> SplitAtFirst(std::basic_string_view<Char> text,
                                        std::basic_string_view<Char> delimiter) noexcept {
  const std::size_t at = text.find(delimiter);
  if (at == std::basic_string_view<Char>::npos) return {text, std::nullopt};
  return {text.substr(0, at), text.substr(at + delimiter.size())};
}

}  // namespace text_cuts_detail

// Cut at the first `delimiter`. A command line cut at its first blank (" ") gives its word and
// the rest; only the space separates, so a tab belongs to the word.
constexpr FirstSplit<char> SplitAtFirst(std::string_view text, std::string_view delimiter) noexcept {
  return text_cuts_detail::SplitAtFirst(text, delimiter);
}
constexpr FirstSplit<char16_t> SplitAtFirst(std::u16string_view text, std::u16string_view delimiter) noexcept {
  return text_cuts_detail::SplitAtFirst(text, delimiter);
}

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

// The words with `separator` between each two.
inline std::string Joined(const std::vector<std::string>& words, std::string_view separator) {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty()) text += separator;
    text += word;
  }
  return text;
}

}  // namespace quizzle::platform
