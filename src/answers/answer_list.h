#pragma once
// The known question/answer entries, in order. Each entry is "question|answer"; the question is
// the text before the first '|'. States: erased (no elements), reset (one empty placeholder),
// filled (element 0 not empty). Entries are kept in one buffer with their first-'|' position,
// so a search needs no copies.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quizzle {

class AnswerList {
 public:
  void ResetList();
  void EraseList();
  // The placeholder rule: grows only while element 0 holds text; the text goes in the last element.
  void AppendEntry(std::u16string_view text);
  std::size_t EntryCount() const noexcept;
  std::u16string_view Entry(std::size_t index) const noexcept;
  // Length of the question part (position of the first '|'), or nullopt when there is no '|'.
  std::optional<std::size_t> QuestionLength(std::size_t index) const noexcept;
  std::u16string_view QuestionPart(std::size_t index) const noexcept;  // entry must hold '|'
  std::u16string_view AnswerPart(std::size_t index) const noexcept;    // entry must hold '|'
  // Bytes held by the list, for the memory benchmark.
  std::size_t MemoryBytes() const noexcept;

 private:
  // (left to the implementation)
};

}  // namespace quizzle
