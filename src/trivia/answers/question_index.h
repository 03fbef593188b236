#pragma once
// The index of an AnswerList's questions: for a question, the first entry in list order whose
// question part equals it ignoring case, at one hash and a few compares whatever the list's
// size. Entries without '|' are never indexed. Open addressing with linear probing; a slot keeps
// the question's hash beside the entry's position, so probing compares numbers and reads an
// entry only when the hashes agree, and then its text straight from where the slot says it lies,
// one wait on memory fewer than through the entry's record. The hash is keyed with a secret drawn for each table, so
// that no one can choose questions that fall into one run of slots. Entries are placed in list order, at least among
// those of one question, so a question's first entry is the one in the table.
//
// A slot lies anywhere in a table of many megabytes, so placing entries one by one costs a wait
// on memory each. The entries of a whole file are therefore added together: their questions are
// found and hashed on a few threads, and the entries placed sorted by the region of the table
// they fall in, so that each region is written while it sits in the cache.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/large_memory.h"
#include "platform/lower_case.h"

namespace quizzle {

class AnswerList;

class QuestionIndex {
 public:
  static constexpr std::size_t MaxEntries = UINT32_MAX - 1;

  // Makes room for `entries` indexed entries; Add and AddAll need room for all they add.
  void Reserve(std::size_t entries) {
    if (entries * 4 > slots_.size() * 3) Grow(entries);
  }

  // Indexes the entry at `position` of `list`, which holds '|', unless an entry before it already
  // holds the same question.
  void Add(const AnswerList& list, std::size_t position) noexcept;
  // Add for every entry from `first` to the end that holds '|', in list order; `prepare(position)`
  // runs first for each, on any thread, and makes the entry's question part known.
  void AddAll(const AnswerList& list, std::size_t first, const std::function<void(std::size_t)>& prepare) noexcept;

  std::optional<std::size_t> Find(const AnswerList& list, std::u16string_view question) const noexcept;
  void Clear() noexcept;  // and give the memory back

  // The most used slots one lookup can step over: the longest run of them. Chosen questions
  // cannot lengthen it, as the hash is keyed afresh for every table.
  std::size_t LongestProbe() const noexcept;

 private:
  struct Slot {
    std::uint32_t hash;   // the high half of the question's hash; its low bits choose the slot
    std::uint32_t entry;  // position + 1; 0 is a free slot
    std::uint64_t text;   // where the entry's text begins in the list's text
  };

  void Grow(std::size_t entries);
  // Entries added together are placed by regions of the table, 1,024 of them at most. Where the
  // entries of each region begin in a sorted array, and where they end.
  static constexpr unsigned MaxRegionCountBits = 10;
  static constexpr std::size_t MaxRegions = std::size_t{1} << MaxRegionCountBits;
  using RegionStarts = std::array<std::uint32_t, MaxRegions + 1>;

  // Places `added` unless its question is in the table already; false, with nothing placed, when
  // probing would reach the slot `end`.
  bool Place(const AnswerList& list, Slot added, std::size_t end = SIZE_MAX) noexcept;
  // The entries from `first` on, by their slot hashes, sorted by region in `sortParts` stretches.
  void PlaceAll(const AnswerList& list, std::size_t first, const platform::LargeArray<std::uint32_t>& hashes,
                std::size_t sortParts) noexcept;
  static Slot SlotOf(const AnswerList& list, std::size_t position, std::uint32_t hash) noexcept;
  platform::LargeArray<Slot> SortedByRegion(const AnswerList& list, const platform::LargeArray<std::uint32_t>& hashes,
                                            std::size_t first, unsigned regionShift, std::size_t parts,
                                            RegionStarts& starts) const;
  std::uint32_t QuestionHash(std::u16string_view question) const noexcept;
  std::size_t Home(std::uint32_t hash) const noexcept { return hash & (slots_.size() - 1); }
  std::size_t Next(std::size_t slot) const noexcept { return (slot + 1) & (slots_.size() - 1); }

  platform::LargeArray<Slot> slots_;  // a power of two long, at most three quarters used
  platform::HashKey key_{};           // drawn when the table is begun
};

}  // namespace quizzle
