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
  index_.Clear();
}

void AnswerList::AppendEntry(std::u16string_view text) {
  if (records_.empty()) return;  // an erased list takes no entries
  if (text.size() >= NoBar) throw std::length_error("answer entry too long");
  const bool replacesPlaceholder = records_.front().length == 0;  // only the sole element is empty
  const std::size_t position = replacesPlaceholder ? 0 : records_.size();
  if (position >= QuestionIndex::MaxEntries) throw std::length_error("answer list too long");
  // Room first (pool, index, then the record): when that fails, the list is left as it was.
  const std::size_t needed = pool_.size() + text.size();
  if (needed > pool_.capacity()) {
    // Grow by half rather than double, so the spare capacity stays small next to the text.
    pool_.reserve(std::max(needed, pool_.capacity() + pool_.capacity() / 2));
  }
  index_.Reserve(position + 1);
  const std::size_t bar = FindAnyUnit<u'|'>(text, 0);
  const Record record{pool_.size(), static_cast<std::uint32_t>(text.size()),
                      bar == text.size() ? NoBar : static_cast<std::uint32_t>(bar)};
  if (replacesPlaceholder) {
    records_.front() = record;
  } else {
    records_.push_back(record);
  }
  pool_.insert(pool_.end(), text.begin(), text.end());
  if (record.bar != NoBar) index_.Add(*this, position, platform::HashIgnoringCase(text.substr(0, bar)));
}

void AnswerList::ReserveText(std::size_t textUnits) {
  if (!records_.empty()) pool_.reserve(pool_.size() + textUnits);  // an erased list stays empty
}

}  // namespace quizzle
