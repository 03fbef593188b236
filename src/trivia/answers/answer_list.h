#pragma once
// The known question/answer entries, in order. Each entry is "question|answer"; the question is
// the text before the first '|'. States: erased (no elements), reset (one empty placeholder),
// filled (element 0 not empty). Entries are kept in one buffer with their first-'|' position,
// and an index over the questions keeps every lookup as cheap at a million entries as at ten.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trivia/answers/question_index.h"
#include "platform/large_memory.h"
#include "platform/text_file.h"

namespace quizzle {

class AnswerList {
 public:
  void ResetList();
  void EraseList();
  // The placeholder rule: grows only while element 0 holds text; the text goes in the last element.
  void AppendEntry(std::u16string_view text);
  // AppendEntry of the text that `bytes` in `encoding` decode to, decoded straight into the list.
  void AppendDecodedEntry(platform::TextEncoding encoding, std::string_view bytes);
  // AppendDecodedEntry of every field of `file`'s text in the answer file format, in order, up to
  // the size it had when it was opened. A large file is cut at line feeds into parts that are
  // read and decoded on a few threads at once, each into a stretch of the text pool as long as
  // its bytes, so the pool keeps a few gaps (the parts' separators) that no entry uses. A read
  // failing midway throws once the entries before it are appended; the field it cut short is not.
  void AppendTextFile(const platform::TextFileReader& file);
  std::size_t EntryCount() const noexcept;
  std::u16string_view Entry(std::size_t index) const noexcept;
  // Length of the question part (position of the first '|'), or nullopt when there is no '|'.
  std::optional<std::size_t> QuestionLength(std::size_t index) const noexcept;
  std::u16string_view QuestionPart(std::size_t index) const noexcept;  // entry must hold '|'
  // Where the entry's text begins in the list's text, which appending never moves, and the text
  // there: the index keeps the place beside the entry's position, so that a lookup reads the
  // question without the entry's record.
  std::uint64_t TextOffset(std::size_t index) const noexcept { return records_[index].offset; }
  const char16_t* TextAt(std::uint64_t offset) const noexcept { return pool_.data() + offset; }
  std::u16string_view AnswerPart(std::size_t index) const noexcept;  // entry must hold '|'
  // The first entry, from position 0 up, whose question part equals `question` ignoring case;
  // entries without '|' never match.
  std::optional<std::size_t> FindQuestion(std::u16string_view question) const noexcept;
  // Makes room for `textUnits` more UTF-16 code units of entries (and for the entries such a
  // text likely holds), so that loading a large file neither copies the entries as the list
  // grows nor leaves much spare room behind.
  void ReserveText(std::size_t textUnits);

  // While one lives, entries appended are indexed when it ends, all together: for a large file
  // far cheaper than one at a time. FindQuestion does not see them until then.
  class Bulk {
   public:
    explicit Bulk(AnswerList& list) noexcept : list_(list) { list_.BeginBulk(); }
    ~Bulk() { list_.EndBulk(); }
    Bulk(const Bulk&) = delete;
    Bulk& operator=(const Bulk&) = delete;

   private:
    AnswerList& list_;
  };

 private:
  // Where one entry lies in the pool. 16 bytes, so a list of 60-character entries costs about
  // 1.1 times the text itself, plus the pool's spare capacity.
  struct Record {
    std::uint64_t offset;
    std::uint32_t length;
    std::uint32_t bar;  // position of the first '|', NoBar, or BarNotYetFound
  };
  static constexpr std::uint32_t NoBar = UINT32_MAX;
  // Appended in bulk and not yet looked at: the bar is found when the bulk ends.
  static constexpr std::uint32_t BarNotYetFound = UINT32_MAX - 1;
  static constexpr std::size_t NoBulk = SIZE_MAX;

  void BeginBulk() noexcept;
  void EndBulk() noexcept;
  void FindBar(std::size_t index) noexcept;
  // Entries whose text is in the pool already, runs of them one after the other, appended as
  // Append does (placeholder rule, limits, index); the runs are copied side by side on threads of
  // their own, as the list's records are many megabytes of memory first written. Throws when the
  // list has no room for them all: before appending any when memory lacks, after appending as
  // many as the list may hold when they are too many.
  struct RecordRun {
    const Record* records;
    std::size_t count;
  };
  void AppendRecords(std::vector<RecordRun> runs);

  // The placeholder rule, for a text of at most `maxUnits` units that `write(target)` writes at
  // `target` and whose length it returns.
  template <class Write>
  void Append(std::size_t maxUnits, Write write);

  // Every entry's text, back to back.
  platform::LargeArray<char16_t> pool_;
  platform::LargeArray<Record> records_;
  QuestionIndex index_;
  std::size_t bulkFrom_ = NoBulk;  // in bulk: the first position appended since it began
};

// Inline: every lookup and every answer reads entries through these.
inline std::size_t AnswerList::EntryCount() const noexcept { return records_.size(); }

inline std::u16string_view AnswerList::Entry(std::size_t index) const noexcept {
  if (index >= records_.size()) return {};
  const Record& r = records_[index];
  return std::u16string_view(pool_.data() + r.offset, r.length);
}

inline std::optional<std::size_t> AnswerList::QuestionLength(std::size_t index) const noexcept {
  if (index >= records_.size() || records_[index].bar == NoBar) return std::nullopt;
  if (records_[index].bar == BarNotYetFound) [[unlikely]] {
    const std::size_t bar = Entry(index).find(u'|');
    return bar == std::u16string_view::npos ? std::nullopt : std::optional<std::size_t>(bar);
  }
  return records_[index].bar;
}

inline std::u16string_view AnswerList::QuestionPart(std::size_t index) const noexcept {
  return Entry(index).substr(0, QuestionLength(index).value_or(0));
}

inline std::optional<std::size_t> AnswerList::FindQuestion(std::u16string_view question) const noexcept {
  return index_.Find(*this, question);
}

inline std::u16string_view AnswerList::AnswerPart(std::size_t index) const noexcept {
  const auto bar = QuestionLength(index);
  return bar ? Entry(index).substr(*bar + 1) : std::u16string_view();
}

}  // namespace quizzle
