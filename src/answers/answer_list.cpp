#include "answers/answer_list.h"

#include <algorithm>
#include <stdexcept>

#include "answers/unit_search.h"

namespace quizzle {

void AnswerList::ResetList() {
  EraseList();
  records_.push_back(Record{0, 0, NoBar});
}

void AnswerList::EraseList() {
  // A forgotten list gives its memory back: it may have held a million entries.
  std::u16string().swap(pool_);
  std::vector<Record>().swap(records_);
}

void AnswerList::AppendEntry(std::u16string_view text) {
  if (records_.empty()) return;  // an erased list takes no entries
  if (records_.front().length == 0) {
    // Only the placeholder, the sole element, can be an empty element 0: the text takes its place.
    records_.clear();
  }
  Store(text);
}

void AnswerList::Store(std::u16string_view text) {
  if (text.size() >= NoBar) throw std::length_error("answer entry too long");
  const std::size_t needed = pool_.size() + text.size();
  if (needed > pool_.capacity()) {
    // Grow by half rather than double, so the spare capacity stays small next to the text.
    pool_.reserve(std::max(needed, pool_.capacity() + pool_.capacity() / 2));
  }
  const std::size_t bar = FindAnyUnit<u'|'>(text, 0);
  records_.push_back(Record{pool_.size(), static_cast<std::uint32_t>(text.size()),
                            bar == text.size() ? NoBar : static_cast<std::uint32_t>(bar)});
  pool_.append(text);
}

void AnswerList::ReserveText(std::size_t textUnits) {
  if (!records_.empty()) pool_.reserve(pool_.size() + textUnits);  // an erased list stays empty
}

std::size_t AnswerList::EntryCount() const noexcept { return records_.size(); }

std::u16string_view AnswerList::Entry(std::size_t index) const noexcept {
  if (index >= records_.size()) return {};
  const Record& r = records_[index];
  return std::u16string_view(pool_).substr(r.offset, r.length);
}

std::optional<std::size_t> AnswerList::QuestionLength(std::size_t index) const noexcept {
  if (index >= records_.size() || records_[index].bar == NoBar) return std::nullopt;
  return records_[index].bar;
}

std::u16string_view AnswerList::QuestionPart(std::size_t index) const noexcept {
  return Entry(index).substr(0, QuestionLength(index).value_or(0));
}

std::u16string_view AnswerList::AnswerPart(std::size_t index) const noexcept {
  const auto bar = QuestionLength(index);
  return bar ? Entry(index).substr(*bar + 1) : std::u16string_view();
}

std::size_t AnswerList::MemoryBytes() const noexcept {
  return sizeof(*this) + pool_.capacity() * sizeof(char16_t) + records_.capacity() * sizeof(Record);
}

}  // namespace quizzle
