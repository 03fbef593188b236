#include "answers/question_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "answers/answer_list.h"
#include "platform/lower_case.h"

namespace quizzle {
namespace {

// The slot and the quick comparison both come from the high half of the question's hash, so
// that growing the table needs no question hashed again.
std::uint32_t SlotHash(std::u16string_view question) noexcept {
  return static_cast<std::uint32_t>(platform::HashIgnoringCase(question) >> 32);
}

std::uint32_t QuestionHash(const AnswerList& list, std::size_t position) noexcept {
  return SlotHash(list.QuestionPart(position));
}

// Runs work(begin, end) over the parts of [0, count) on up to four threads, this one among them;
// on this one alone when the count is small or no thread can be started.
void SplitAmongThreads(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work) noexcept {
  constexpr std::size_t LeastPerThread = std::size_t{1} << 16;
  const std::size_t threads =
      std::clamp<std::size_t>(count / LeastPerThread, 1, std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  const std::size_t share = count / threads;
  std::vector<std::thread> helpers;
  std::size_t begin = 0;  // of the part this thread does
  try {
    helpers.reserve(threads - 1);
    for (; helpers.size() + 1 < threads; begin += share) helpers.emplace_back(work, begin, begin + share);
  } catch (...) {
    // The parts not handed out are done here.
  }
  work(begin, count);
  for (std::thread& helper : helpers) helper.join();
}

// Deferred entries are placed a region of the table at a time: 4,096 slots (32 KB, well inside
// the second-level cache), or larger regions when the table would have more than 1,024.
constexpr unsigned RegionBits = 12;
constexpr unsigned MaxRegionCountBits = 10;

}  // namespace

void QuestionIndex::Grow(std::size_t entries) {
  std::size_t size = slots_.empty() ? 16 : slots_.size();
  while (entries * 4 > size * 3) size *= 2;
  platform::LargeArray<Slot> old;
  old.AssignZeros(size);  // first: when that fails, the index is left as it was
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

void QuestionIndex::Add(const AnswerList& list, std::size_t position) noexcept {
  const auto entry = static_cast<std::uint32_t>(position + 1);
  if (deferring_) {
    deferred_.Append(Slot{0, entry});  // hashed at the end; cannot fail: the room was reserved
  } else {
    Place(list, Slot{QuestionHash(list, position), entry});
  }
}

void QuestionIndex::Place(const AnswerList& list, Slot added) noexcept {
  std::size_t at = Home(added.hash);
  for (; slots_[at].entry != 0; at = Next(at)) {
    const Slot& slot = slots_[at];
    // The entries are read only when the hashes agree: they lie anywhere in the list.
    if (slot.hash == added.hash &&
        platform::EqualsIgnoringCase(list.QuestionPart(slot.entry - 1), list.QuestionPart(added.entry - 1))) {
      return;  // an earlier entry answers this question
    }
  }
  slots_[at] = added;
}

void QuestionIndex::EndDeferring(const AnswerList& list) noexcept {
  deferring_ = false;
  platform::LargeArray<Slot> deferred = std::move(deferred_);
  if (deferred.empty()) return;
  // Hashed now rather than as each entry came: a large file's questions on a few threads.
  SplitAmongThreads(deferred.size(), [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) deferred[i].hash = QuestionHash(list, deferred[i].entry - 1);
  });
  const unsigned tableBits = static_cast<unsigned>(std::countr_zero(slots_.size()));
  const unsigned regionCountBits = tableBits > RegionBits ? std::min(tableBits - RegionBits, MaxRegionCountBits) : 0;
  if (regionCountBits != 0) {
    try {
      deferred = SortedByRegion(deferred, tableBits - regionCountBits);
    } catch (const std::bad_alloc&) {
      // Placed in list order instead: slower, never wrong.
    }
  }
  // The slot of an entry a little further on is fetched while this one is placed.
  constexpr std::size_t Ahead = 16;
  for (std::size_t i = 0; i < deferred.size(); ++i) {
    if (i + Ahead < deferred.size()) __builtin_prefetch(&slots_[Home(deferred[i + Ahead].hash)], 1);
    Place(list, deferred[i]);
  }
}

// A counting sort on the region. It is stable: within a region, entries stay in list order, so
// the first entry of a question is placed first.
platform::LargeArray<QuestionIndex::Slot> QuestionIndex::SortedByRegion(const platform::LargeArray<Slot>& slots,
                                                                        unsigned regionShift) const {
  const auto regionOf = [&](const Slot& slot) { return Home(slot.hash) >> regionShift; };
  std::array<std::uint32_t, std::size_t{1} << MaxRegionCountBits> next{};
  for (std::size_t i = 0; i < slots.size(); ++i) ++next[regionOf(slots[i])];
  std::uint32_t start = 0;
  for (std::uint32_t& first : next) start += std::exchange(first, start);
  platform::LargeArray<Slot> sorted;
  sorted.Reserve(slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i) sorted[next[regionOf(slots[i])]++] = slots[i];
  sorted.Extend(slots.size());
  return sorted;
}

std::optional<std::size_t> QuestionIndex::Find(const AnswerList& list, std::u16string_view question) const noexcept {
  if (slots_.empty()) return std::nullopt;
  const std::uint32_t slotHash = SlotHash(question);
  for (std::size_t at = Home(slotHash); slots_[at].entry != 0; at = Next(at)) {
    const Slot& slot = slots_[at];
    if (slot.hash == slotHash && platform::EqualsIgnoringCase(list.QuestionPart(slot.entry - 1), question)) {
      return slot.entry - 1;
    }
  }
  return std::nullopt;
}

void QuestionIndex::Clear() noexcept {
  slots_.Release();
  deferred_.Release();
}

}  // namespace quizzle
