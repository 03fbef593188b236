#pragma once
// Finding one of a few code units in text, sixteen bytes at a time where SSE2 is there and
// eight elsewhere. Loading a large answer file spends much of its time in these searches
// (field ends, the first '|').
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
  return ((x - LaneOnes<Unit>)&~x & LaneHighs<Unit>) != 0;
}

#ifdef __SSE2__
template <class Unit>
__m128i Equal(__m128i block, Unit unit) {
  if constexpr (sizeof(Unit) == 1) {
    return _mm_cmpeq_epi8(block, _mm_set1_epi8(static_cast<char>(unit)));
  } else {
    return _mm_cmpeq_epi16(block, _mm_set1_epi16(static_cast<short>(unit)));
  }
}
#endif

}  // namespace unit_search_detail

// Position of the first of `Units` in `text` at or after `from`, or text.size().
template <auto First, decltype(First)... Rest>
std::size_t FindAnyUnit(std::basic_string_view<decltype(First)> text, std::size_t from) {
  using Unit = decltype(First);
#ifdef __SSE2__
  constexpr std::size_t BlockUnits = sizeof(__m128i) / sizeof(Unit);
  while (from + BlockUnits <= text.size()) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
    __m128i found = unit_search_detail::Equal(block, First);
    ((found = _mm_or_si128(found, unit_search_detail::Equal(block, Rest))), ...);
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found));
    if (mask != 0) return from + static_cast<std::size_t>(__builtin_ctz(mask)) / sizeof(Unit);
    from += BlockUnits;
  }
#endif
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
