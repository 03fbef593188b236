#include "answers/answer_list.h"

#include <stdexcept>

#include "answers/unit_search.h"
#include "platform/lower_case.h"

namespace quizzle {

void AnswerList::ResetList() {
  EraseList();
  records_.Append(Record{0, 0, NoBar});
}

void AnswerList::EraseList() {
  // A forgotten list gives its memory back: it may have held a million entries.
  pool_.Release();
  records_.Release();
  index_.Clear();
}

void AnswerList::AppendEntry(std::u16string_view text) {
  if (records_.empty()) return;  // an erased list takes no entries
  if (text.size() >= NoBar) throw std::length_error("answer entry too long");
  const bool replacesPlaceholder = records_[0].length == 0;  // only the sole element is empty
  const std::size_t position = replacesPlaceholder ? 0 : records_.size();
  if (position >= QuestionIndex::MaxEntries) throw std::length_error("answer list too long");
  // Room first (pool, index, then the record): when that fails, the list is left as it was.
  pool_.MakeRoom(text.size());
  index_.Reserve(position + 1);
  const std::size_t bar = FindAnyUnit<u'|'>(text, 0);
  const Record record{pool_.size(), static_cast<std::uint32_t>(text.size()),
                      bar == text.size() ? NoBar : static_cast<std::uint32_t>(bar)};
  if (replacesPlaceholder) {
    records_[0] = record;
  } else {
    records_.Append(record);
  }
  pool_.Append(text.data(), text.size());
  if (record.bar != NoBar) index_.Add(*this, position, platform::HashIgnoringCase(text.substr(0, bar)));
}

void AnswerList::ReserveText(std::size_t textUnits) {
  if (!records_.empty()) pool_.Reserve(pool_.size() + textUnits);  // an erased list stays empty
}

}  // namespace quizzle
