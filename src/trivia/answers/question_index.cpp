#include "trivia/answers/question_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>
#include <utility>
#include <vector>

#include "trivia/answers/answer_list.h"
#include "trivia/answers/unit_search.h"
#include "platform/lower_case.h"
#include "platform/thread_parts.h"

namespace quizzle {
namespace {

// In place of a slot hash: the entry holds no '|'.
constexpr std::uint32_t NoQuestion = 0;

// Entries added together are placed a region of the table at a time: 4,096 slots (32 KB, well
// inside the second-level cache), or larger regions when the table would have more than 1,024.
constexpr unsigned RegionBits = 12;

}  // namespace

// The slot and the quick comparison both come from the high half of the question's hash, so
// that growing the table needs no question hashed again. Never NoQuestion.
std::uint32_t QuestionIndex::QuestionHash(std::u16string_view question) const noexcept {
  const auto hash = static_cast<std::uint32_t>(platform::HashIgnoringCase(question, key_) >> 32);
  return hash != NoQuestion ? hash : 1;
}

void QuestionIndex::Grow(std::size_t entries) {
  std::size_t size = slots_.empty() ? 16 : slots_.size();
  while (entries * 4 > size * 3) size *= 2;
  platform::LargeArray<Slot> old;
  old.AssignZeros(size);  // first: when that fails, the index is left as it was
  // A new key for every table begun afresh: what anyone learned of one list's slots (by timing
  // its lookups, say) tells nothing of the next.
  if (slots_.empty()) key_ = platform::RandomHashKey();
  std::swap(old, slots_);
  // A question is in the table once at most, so its slot is placed again without comparing.
  for (std::size_t i = 0; i < old.size(); ++i) {
    const Slot& slot = old[i];
    if (slot.entry == 0) continue;
    std::size_t at = Home(slot.hash);
    while (slots_[at].entry != 0) at = Next(at);
    slots_[at] = slot;
  }
}

QuestionIndex::Slot QuestionIndex::SlotOf(const AnswerList& list, std::size_t position, std::uint32_t hash) noexcept {
  return Slot{hash, static_cast<std::uint32_t>(position + 1), list.TextOffset(position)};
}

void QuestionIndex::Add(const AnswerList& list, std::size_t position) noexcept {
  Place(list, SlotOf(list, position, QuestionHash(list.QuestionPart(position))));
}

bool QuestionIndex::Place(const AnswerList& list, Slot added, std::size_t end) noexcept {
  std::size_t at = Home(added.hash);
  for (; slots_[at].entry != 0; at = Next(at)) {
    const Slot& slot = slots_[at];
    // The entries are read only when the hashes agree: they lie anywhere in the list.
    if (slot.hash == added.hash &&
        platform::EqualsIgnoringCase(list.QuestionPart(slot.entry - 1), list.QuestionPart(added.entry - 1))) {
      return true;  // an earlier entry answers this question
    }
    if (at + 1 == end) return false;
  }
  slots_[at] = added;
  return true;
}

void QuestionIndex::AddAll(const AnswerList& list, std::size_t first,
                           const std::function<void(std::size_t)>& prepare) noexcept {
  const std::size_t count = list.EntryCount() - first;
  if (count == 0) return;
  // The slot hash of each entry from `first` on, or NoQuestion: kept to four bytes an entry, as
  // it lives beside the whole list while the entries are placed.
  platform::LargeArray<std::uint32_t> hashes;
  try {
    hashes.Reserve(count);
  } catch (const std::bad_alloc&) {
    for (std::size_t position = first; position < list.EntryCount(); ++position) {
      prepare(position);
      if (list.QuestionLength(position)) Add(list, position);
    }
    return;
  }
  const std::size_t parts = platform::PartsFor(count);
  platform::RunParts(parts, [&](std::size_t part) {
    for (std::size_t i = count * part / parts; i < count * (part + 1) / parts; ++i) {
      const std::size_t position = first + i;
      prepare(position);
      hashes[i] = list.QuestionLength(position) ? QuestionHash(list.QuestionPart(position)) : NoQuestion;
    }
  });
  hashes.Extend(count);
  PlaceAll(list, first, hashes, parts);
}

void QuestionIndex::PlaceAll(const AnswerList& list, std::size_t first,
                             const platform::LargeArray<std::uint32_t>& hashes, std::size_t sortParts) noexcept {
  const unsigned tableBits = static_cast<unsigned>(std::countr_zero(slots_.size()));
  const unsigned regionCountBits = tableBits > RegionBits ? std::min(tableBits - RegionBits, MaxRegionCountBits) : 0;
  const std::size_t regions = std::size_t{1} << regionCountBits;
  const auto placeInListOrder = [&] {
    for (std::size_t i = 0; i < hashes.size(); ++i) {
      if (hashes[i] != NoQuestion) Place(list, SlotOf(list, first + i, hashes[i]));
    }
  };
  // A table of one region sits in the cache whole: sorting would gain nothing.
  if (regions == 1) return placeInListOrder();
  RegionStarts starts;
  platform::LargeArray<Slot> sorted;
  try {
    sorted = SortedByRegion(list, hashes, first, tableBits - regionCountBits, sortParts, starts);
  } catch (const std::bad_alloc&) {
    return placeInListOrder();  // slower, never wrong
  }
  // Each part of the table is filled by a thread of its own. An entry whose probing would run
  // into the next part is put back at the front of its own part's entries, and placed after
  // all parts are done: then it probes on past its part as one placed alone would.
  const std::size_t parts = std::min(std::bit_floor(platform::PartsFor(sorted.size())), regions);
  std::array<std::size_t, MaxRegions> putBack{};  // per part
  platform::RunParts(parts, [&](std::size_t part) {
    const std::size_t begin = starts[regions * part / parts];
    const std::size_t end = starts[regions * (part + 1) / parts];
    const std::size_t tableEnd = slots_.size() * (part + 1) / parts;
    std::size_t kept = begin;  // the put-back entries go before this
    // The slot of an entry a little further on is fetched while this one is placed.
    constexpr std::size_t Ahead = 16;
    for (std::size_t i = begin; i < end; ++i) {
      if (i + Ahead < end) __builtin_prefetch(&slots_[Home(sorted[i + Ahead].hash)], 1);
      if (!Place(list, sorted[i], tableEnd)) sorted[kept++] = sorted[i];
    }
    putBack[part] = kept - begin;
  });
  for (std::size_t part = 0; part < parts; ++part) {
    const std::size_t begin = starts[regions * part / parts];
    for (std::size_t i = begin; i < begin + putBack[part]; ++i) Place(list, sorted[i]);
  }
}

// The slots of the entries from `first` on that hold '|', sorted on the region by counting;
// `starts` receives where each region's entries begin (and, after the last region, where they
// end). It is stable: within a region, entries stay in list order, so the first entry of a
// question is placed first. The entries are counted and moved in `parts` stretches of the list
// on threads of their own; a region takes the entries of each stretch in turn.
platform::LargeArray<QuestionIndex::Slot> QuestionIndex::SortedByRegion(
    const AnswerList& list, const platform::LargeArray<std::uint32_t>& hashes, std::size_t first, unsigned regionShift,
    std::size_t parts, RegionStarts& starts) const {
  const auto regionOf = [&](std::uint32_t hash) { return Home(hash) >> regionShift; };
  const std::size_t regions = slots_.size() >> regionShift;
  const std::size_t count = hashes.size();
  // Each part's count of entries in every region, then where the part's next entry of it goes.
  std::vector<std::uint32_t> next(parts * regions);
  platform::RunParts(parts, [&](std::size_t part) {
    std::uint32_t* const mine = next.data() + part * regions;
    for (std::size_t i = count * part / parts; i < count * (part + 1) / parts; ++i) {
      if (hashes[i] != NoQuestion) ++mine[regionOf(hashes[i])];
    }
  });
  std::uint32_t total = 0;
  for (std::size_t region = 0; region < regions; ++region) {
    starts[region] = total;
    for (std::size_t part = 0; part < parts; ++part) total += std::exchange(next[part * regions + region], total);
  }
  std::fill(starts.begin() + static_cast<std::ptrdiff_t>(regions), starts.end(), total);
  platform::LargeArray<Slot> sorted;
  sorted.Reserve(total);
  Slot* const target = sorted.data();
  platform::RunParts(parts, [&](std::size_t part) {
    std::uint32_t* const mine = next.data() + part * regions;
    for (std::size_t i = count * part / parts; i < count * (part + 1) / parts; ++i) {
      if (hashes[i] != NoQuestion) target[mine[regionOf(hashes[i])]++] = SlotOf(list, first + i, hashes[i]);
    }
  });
  sorted.Extend(total);
  return sorted;
}

std::optional<std::size_t> QuestionIndex::Find(const AnswerList& list, std::u16string_view question) const noexcept {
  if (slots_.empty()) return std::nullopt;
  const std::uint32_t slotHash = QuestionHash(question);
  // No question holds '|'. Without one in the asked question, an entry's text that begins with
  // it and has '|' next has it as its question part, and the comparison stops at the entry's
  // first '|' at the latest, inside the entry.
  if (FindAnyUnit<u'|'>(question, 0) != question.size()) return std::nullopt;
  for (std::size_t at = Home(slotHash); slots_[at].entry != 0; at = Next(at)) {
    const Slot& slot = slots_[at];
    if (slot.hash != slotHash) continue;
    const char16_t* const text = list.TextAt(slot.text);
    if (platform::BeginsWithIgnoringCase(text, question) && text[question.size()] == u'|') return slot.entry - 1;
  }
  return std::nullopt;
}

std::size_t QuestionIndex::LongestProbe() const noexcept {
  // Runs of used slots, taken from a free slot on, so that a run that wraps around is whole.
  std::size_t from = 0;
  while (from < slots_.size() && slots_[from].entry != 0) ++from;
  if (from == slots_.size()) return slots_.size();
  std::size_t longest = 0, run = 0;
  for (std::size_t i = 1; i <= slots_.size(); ++i) {
    run = slots_[(from + i) & (slots_.size() - 1)].entry != 0 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

void QuestionIndex::Clear() noexcept { slots_.Release(); }

}  // namespace quizzle
