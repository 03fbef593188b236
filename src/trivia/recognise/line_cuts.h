#pragma once
// How the trivia bot's lines are cut apart, besides platform::SplitAtFirst: exact searches, one
// code unit at a time.
#include <string_view>

namespace quizzle {

// Drops exactly one leading unit, whatever it is; a text of one unit or none gives "".
std::u16string_view FromSecondCharacter(std::u16string_view text) noexcept;

// Whether the first marker.size() units of `text` equal `marker` ignoring case.
bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view marker) noexcept;

}  // namespace quizzle
