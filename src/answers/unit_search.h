#pragma once
// Finding one of a few code units in text, eight bytes at a time. Loading a large answer file
// spends much of its time in these searches (field ends, the first '|').
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quizzle {

namespace unit_search_detail {

template <class Unit>
constexpr std::uint64_t LaneOnes = ~std::uint64_t{0} / ((std::uint64_t{1} << (8 * sizeof(Unit))) - 1);
template <class Unit>
constexpr std::uint64_t LaneHighs = LaneOnes<Unit> << (8 * sizeof(Unit) - 1);

// True when one of the lanes of `word` equals `unit` (the classic zero-lane test).
template <class Unit>
constexpr bool HasLane(std::uint64_t word, Unit unit) {
  const std::uint64_t x = word ^ (LaneOnes<Unit> * static_cast<std::uint64_t>(unit));
  return ((x - LaneOnes<Unit>) & ~x & LaneHighs<Unit>) != 0;
}

}  // namespace unit_search_detail

// Position of the first of `Units` in `text` at or after `from`, or text.size().
template <auto First, decltype(First)... Rest>
std::size_t FindAnyUnit(std::basic_string_view<decltype(First)> text, std::size_t from) {
  using Unit = decltype(First);
  constexpr std::size_t Lanes = sizeof(std::uint64_t) / sizeof(Unit);
  while (from + Lanes <= text.size()) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + from, sizeof word);
    if (unit_search_detail::HasLane(word, First) || (unit_search_detail::HasLane(word, Rest) || ...)) break;
    from += Lanes;
  }
  for (; from < text.size(); ++from) {
    const Unit c = text[from];
    if (c == First || ((c == Rest) || ...)) break;
  }
  return from;
}

}  // namespace quizzle
