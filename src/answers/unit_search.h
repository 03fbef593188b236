#pragma once
// Finding one of a few code units in UTF-16 text, four units at a time. Loading a large answer
// file spends most of its time in these searches (field ends, the first '|').
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quizzle {

namespace unit_search_detail {

constexpr std::uint64_t LaneOnes = 0x0001000100010001ULL;
constexpr std::uint64_t LaneHighs = 0x8000800080008000ULL;

// True when one of the four 16-bit lanes of `word` equals `unit` (the classic zero-lane test).
constexpr bool HasLane(std::uint64_t word, char16_t unit) {
  const std::uint64_t x = word ^ (LaneOnes * unit);
  return ((x - LaneOnes) & ~x & LaneHighs) != 0;
}

}  // namespace unit_search_detail

// Position of the first of `Units` in `text` at or after `from`, or text.size().
template <char16_t... Units>
std::size_t FindAnyUnit(std::u16string_view text, std::size_t from) {
  constexpr std::size_t Lanes = sizeof(std::uint64_t) / sizeof(char16_t);
  while (from + Lanes <= text.size()) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + from, sizeof word);
    if ((unit_search_detail::HasLane(word, Units) || ...)) break;
    from += Lanes;
  }
  for (; from < text.size(); ++from) {
    const char16_t c = text[from];
    if (((c == Units) || ...)) break;
  }
  return from;
}

}  // namespace quizzle
