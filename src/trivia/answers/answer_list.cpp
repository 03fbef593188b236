#include "trivia/answers/answer_list.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "trivia/answers/unit_search.h"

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
  if (bulkFrom_ != NoBulk) bulkFrom_ = 0;
}

template <class Write>
void AnswerList::Append(std::size_t maxUnits, Write write) {
  if (records_.empty()) return;  // an erased list takes no entries
  if (maxUnits >= NoBar) throw std::length_error("answer entry too long");
  const bool replacesPlaceholder = records_[0].length == 0;  // only the sole element is empty
  const std::size_t position = replacesPlaceholder ? 0 : records_.size();
  if (position >= QuestionIndex::MaxEntries) throw std::length_error("answer list too long");
  // Room first: when that fails, the list is left as it was.
  pool_.MakeRoom(maxUnits);
  records_.MakeRoom(1);
  index_.Reserve(position + 1);
  char16_t* const target = pool_.data() + pool_.size();
  const std::size_t length = write(target);
  const Record record{pool_.size(), static_cast<std::uint32_t>(length), BarNotYetFound};
  if (replacesPlaceholder) {
    records_[0] = record;
  } else {
    records_.Append(record);
  }
  pool_.Extend(length);
  if (bulkFrom_ != NoBulk) return;  // indexed when the bulk ends
  FindBar(position);
  if (records_[position].bar != NoBar) index_.Add(*this, position);
}

void AnswerList::FindBar(std::size_t index) noexcept {
  Record& record = records_[index];
  const std::u16string_view text(pool_.data() + record.offset, record.length);
  const std::size_t bar = FindAnyUnit<u'|'>(text, 0);
  record.bar = bar == text.size() ? NoBar : static_cast<std::uint32_t>(bar);
}

void AnswerList::BeginBulk() noexcept {
  const bool reset = records_.size() == 1 && records_[0].length == 0;  // the next entry replaces it
  bulkFrom_ = reset ? 0 : records_.size();
}

void AnswerList::EndBulk() noexcept {
  const std::size_t first = std::exchange(bulkFrom_, NoBulk);
  index_.AddAll(*this, first, [this](std::size_t position) {
    if (records_[position].bar == BarNotYetFound) FindBar(position);
  });
}

void AnswerList::AppendEntry(std::u16string_view text) {
  Append(text.size(), [text](char16_t* target) {
    std::copy(text.begin(), text.end(), target);
    return text.size();
  });
}

void AnswerList::AppendDecodedEntry(platform::TextEncoding encoding, std::string_view bytes) {
  Append(bytes.size(), [=](char16_t* target) { return platform::DecodeText(encoding, bytes, target); });
}

void AnswerList::ReserveText(std::size_t textUnits) {
  if (records_.empty()) return;  // an erased list stays empty
  pool_.Reserve(pool_.size() + textUnits);
  // Room for entries as short as 32 units on average saves growing (and copying) the records
  // while a file loads. Room never written costs no memory: a large array is mapped page by page
  // as it is first written.
  const std::size_t manyEntries = textUnits / 32;
  records_.Reserve(records_.size() + manyEntries);
  // The index's table is written all over, so it is sized for entries of 64 units, and grows
  // when they are shorter.
  index_.Reserve(records_.size() + textUnits / 64);
}

}  // namespace quizzle
