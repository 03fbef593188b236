#pragma once
// The index of an AnswerList's questions: for a question, the first entry in list order whose
// question part equals it ignoring case, at one hash and a few compares whatever the list's
// size. Entries without '|' are never indexed. Open addressing with linear probing; a slot keeps
// the question's hash beside the entry's position, so probing compares numbers and reads an
// entry only when the hashes agree.
//
// A slot lies anywhere in a table of many megabytes, so placing it costs a wait on memory.
// Added entries therefore wait in a short queue while their slots are fetched ahead, and are
// placed when the queue is full; lookups also compare the few entries still waiting, which
// come after every placed one in list order.
#include <array>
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

  // Makes room for `entries` indexed entries; Add needs room for one more than it holds.
  void Reserve(std::size_t entries) {
    if (entries * 4 > slots_.size() * 3) Grow(entries);
  }
  // Indexes the entry at `position` of `list`, whose question part hashes to `hash`, unless an
  // entry before it already holds the same question. Entries are added in list order.
  void Add(const AnswerList& list, std::size_t position, std::uint64_t hash) noexcept;
  std::optional<std::size_t> Find(const AnswerList& list, std::u16string_view question) const noexcept;
  void Clear() noexcept;  // and give the memory back

 private:
  struct Slot {
    std::uint32_t hash;   // the high half of the question's hash; its low bits choose the slot
    std::uint32_t entry;  // position + 1; 0 is a free slot
  };

  void Grow(std::size_t entries);
  void Place(const AnswerList& list, std::size_t position, std::uint32_t hash) noexcept;
  std::size_t Home(std::uint32_t hash) const noexcept { return hash & (slots_.size() - 1); }
  std::size_t Next(std::size_t slot) const noexcept { return (slot + 1) & (slots_.size() - 1); }

  platform::LargeArray<Slot> slots_;  // a power of two long, at most three quarters used
  // Added but not yet placed, a ring: slot hash and position, the oldest at queueStart_.
  static constexpr std::size_t QueueLength = 8;
  std::array<Slot, QueueLength> queue_{};
  std::size_t queueStart_ = 0;
  std::size_t queued_ = 0;
};

}  // namespace quizzle
