#pragma once
// How the trivia bot's lines are cut apart: exact searches, one code unit at a time.
#include <optional>
#include <string_view>

namespace quizzle {

struct FirstSplit {
  std::u16string_view before;                // the whole text when the delimiter is missing
  std::optional<std::u16string_view> after;  // everything after the first delimiter
};

FirstSplit SplitAtFirst(std::u16string_view text, std::u16string_view delimiter) noexcept;

// Drops exactly one leading unit, whatever it is; a text of one unit or none gives "".
std::u16string_view FromSecondCharacter(std::u16string_view text) noexcept;

// Whether the first marker.size() units of `text` equal `marker` ignoring case.
bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view marker) noexcept;

}  // namespace quizzle
