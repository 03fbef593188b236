#include "answers/question_index.h"

#include <utility>

#include "answers/answer_list.h"
#include "platform/lower_case.h"

namespace quizzle {
namespace {

// The slot and the quick comparison both come from the high half, so that growing the table
// needs no question hashed again.
std::uint32_t SlotHash(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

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

void QuestionIndex::Add(const AnswerList& list, std::size_t position, std::uint64_t hash) noexcept {
  if (queued_ == QueueLength) {
    const Slot oldest = queue_[queueStart_];
    Place(list, oldest.entry - 1, oldest.hash);
    queueStart_ = (queueStart_ + 1) % QueueLength;
    --queued_;
  }
  const std::uint32_t slotHash = SlotHash(hash);
  __builtin_prefetch(&slots_[Home(slotHash)], 1);
  queue_[(queueStart_ + queued_++) % QueueLength] = Slot{slotHash, static_cast<std::uint32_t>(position + 1)};
}

void QuestionIndex::Place(const AnswerList& list, std::size_t position, std::uint32_t slotHash) noexcept {
  const std::u16string_view question = list.QuestionPart(position);
  std::size_t at = Home(slotHash);
  for (; slots_[at].entry != 0; at = Next(at)) {
    const Slot& slot = slots_[at];
    if (slot.hash == slotHash && platform::EqualsIgnoringCase(list.QuestionPart(slot.entry - 1), question)) {
      return;  // an earlier entry answers this question
    }
  }
  slots_[at] = Slot{slotHash, static_cast<std::uint32_t>(position + 1)};
}

std::optional<std::size_t> QuestionIndex::Find(const AnswerList& list, std::u16string_view question) const noexcept {
  if (slots_.empty()) return std::nullopt;
  const std::uint32_t slotHash = SlotHash(platform::HashIgnoringCase(question));
  const auto matches = [&](const Slot& slot) {
    return slot.hash == slotHash && platform::EqualsIgnoringCase(list.QuestionPart(slot.entry - 1), question);
  };
  for (std::size_t at = Home(slotHash); slots_[at].entry != 0; at = Next(at)) {
    if (matches(slots_[at])) return slots_[at].entry - 1;
  }
  for (std::size_t i = 0; i < queued_; ++i) {
    const Slot& waiting = queue_[(queueStart_ + i) % QueueLength];
    if (matches(waiting)) return waiting.entry - 1;
  }
  return std::nullopt;
}

void QuestionIndex::Clear() noexcept {
  slots_.Release();
  queueStart_ = 0;
  queued_ = 0;
}

}  // namespace quizzle
