#include "answers/answer_list.h"

#include <algorithm>
#include <stdexcept>

#include "answers/unit_search.h"
#include "platform/lower_case.h"

namespace quizzle {

void AnswerList::ResetList() {
  EraseList();
  records_.push_back(Record{0, 0, NoBar});
}

void AnswerList::EraseList() {
  // A forgotten list gives its memory back: it may have held a million entries.
  std::vector<char16_t>().swap(pool_);
  std::vector<Record>().swap(records_);
}

void AnswerList::AppendEntry(std::u16string_view text) {
  if (records_.empty()) return;  // an erased list takes no entries
  if (text.size() >= NoBar) throw std::length_error("answer entry too long");
  // Room first: when that fails, the list is left as it was.
  const std::size_t needed = pool_.size() + text.size();
  if (needed > pool_.capacity()) {
    // Grow by half rather than double, so the spare capacity stays small next to the text.
    pool_.reserve(std::max(needed, pool_.capacity() + pool_.capacity() / 2));
  }
  const std::size_t bar = FindAnyUnit<u'|'>(text, 0);
  const Record record{pool_.size(), static_cast<std::uint32_t>(text.size()),
                      bar == text.size() ? NoBar : static_cast<std::uint32_t>(bar)};
  if (records_.front().length == 0) {
    records_.front() = record;  // only the placeholder, the sole element, is an empty element 0
  } else {
    records_.push_back(record);
  }
  pool_.insert(pool_.end(), text.begin(), text.end());
}

void AnswerList::ReserveText(std::size_t textUnits) {
  if (!records_.empty()) pool_.reserve(pool_.size() + textUnits);  // an erased list stays empty
}

std::size_t AnswerList::MemoryBytes() const noexcept {
  return sizeof(*this) + pool_.capacity() * sizeof(char16_t) + records_.capacity() * sizeof(Record);
}

std::optional<std::size_t> FindAnswer(const AnswerList& list, std::u16string_view question) noexcept {
  const std::size_t count = list.EntryCount();
  for (std::size_t position = 0; position < count; ++position) {
    // Lower-casing keeps the length, so only entries whose question is as long can be equal.
    if (list.QuestionLength(position) != question.size()) continue;
    if (platform::EqualsIgnoringCase(list.QuestionPart(position), question)) return position;
  }
  return std::nullopt;
}

}  // namespace quizzle
