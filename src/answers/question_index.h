#pragma once
// The index of an AnswerList's questions: for a question, the first entry in list order whose
// question part equals it ignoring case, at one hash and a few compares whatever the list's
// size. Entries without '|' are never indexed. Open addressing with linear probing; a slot keeps
// the question's hash beside the entry's position, so probing compares numbers and reads an
// entry only when the hashes agree. Entries are placed in list order, at least among those of
// one question, so a question's first entry is the one in the table.
//
// A slot lies anywhere in a table of many megabytes, so placing entries one by one costs a wait
// on memory each. While a file loads, entries are therefore deferred: at the end their questions
// are hashed on a few threads, and the entries placed sorted by the region of the table they
// fall in, so that each region is written while it sits in the cache.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/large_memory.h"

namespace quizzle {

class AnswerList;

class QuestionIndex {
 public:
  static constexpr std::size_t MaxEntries = UINT32_MAX - 1;

  // Makes room for `entries` indexed entries; Add needs room for one more than it holds, and
  // while deferring, room to defer one more.
  void Reserve(std::size_t entries) {
    if (entries * 4 > slots_.size() * 3) Grow(entries);
  }
  void ReserveDeferred(std::size_t more) { deferred_.MakeRoom(more); }

  // Indexes the entry at `position` of `list`, which holds '|', unless an entry before it already
  // holds the same question; while deferring, only notes it.
  void Add(const AnswerList& list, std::size_t position) noexcept;
  // Entries added from here on are placed by EndDeferring. Lookups in between do not see them.
  void BeginDeferring() noexcept { deferring_ = true; }
  void EndDeferring(const AnswerList& list) noexcept;
  bool Deferring() const noexcept { return deferring_; }

  std::optional<std::size_t> Find(const AnswerList& list, std::u16string_view question) const noexcept;
  void Clear() noexcept;  // and give the memory back

 private:
  struct Slot {
    std::uint32_t hash;   // the high half of the question's hash; its low bits choose the slot
    std::uint32_t entry;  // position + 1; 0 is a free slot
  };

  void Grow(std::size_t entries);
  void Place(const AnswerList& list, Slot added) noexcept;
  platform::LargeArray<Slot> SortedByRegion(const platform::LargeArray<Slot>& slots, unsigned regionShift) const;
  std::size_t Home(std::uint32_t hash) const noexcept { return hash & (slots_.size() - 1); }
  std::size_t Next(std::size_t slot) const noexcept { return (slot + 1) & (slots_.size() - 1); }

  platform::LargeArray<Slot> slots_;  // a power of two long, at most three quarters used
  platform::LargeArray<Slot> deferred_;
  bool deferring_ = false;
};

}  // namespace quizzle
