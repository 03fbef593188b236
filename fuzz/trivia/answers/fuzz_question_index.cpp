// Builds an answer list from the input: questions from a small alphabet that meet each other in
// every mix of case, duplicates, entries without a bar, questions crafted to collide under the
// former unkeyed hash, added one by one or together, with resets between. Every lookup must give
// what a plain scan of the list gives.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/lower_case.h"
#include "support/colliding_questions.h"
#include "trivia/answers/answer_list.h"

namespace {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ == size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Capitals and small letters inside and outside ASCII, a letter whose small form is ASCII, one
// with no capital, half of a surrogate pair, a blank and the bar.
constexpr char16_t Alphabet[] = {u'a',      u'A',      u'b',      u'B',      u'i',      u'\u0130', u'\u00E9',
                                 u'\u00C9', u'\u0416', u'\u0436', u'\u00DF', u'\xD83D', u' ',      u'|'};

std::u16string SmallText(Input& input) {
  std::u16string text(input.Next() % 7, u'a');
  for (char16_t& unit : text) unit = Alphabet[input.Next() % std::size(Alphabet)];
  return text;
}

// The plain scan: the first position whose question, lower-cased, is the one asked.
std::map<std::u16string, std::size_t> FirstPositions(const quizzle::AnswerList& list) {
  std::map<std::u16string, std::size_t> first;
  for (std::size_t position = 0; position < list.EntryCount(); ++position) {
    const std::u16string_view entry = list.Entry(position);
    const std::size_t bar = entry.find(u'|');
    if (bar != std::u16string_view::npos)
      first.try_emplace(quizzle::platform::LowerCase(entry.substr(0, bar)), position);
  }
  return first;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const quizzle::testing::CollidingQuestions colliding;
  Input input(data, size);
  quizzle::AnswerList list;
  list.ResetList();
  std::optional<quizzle::AnswerList::Bulk> bulk;
  std::u16string asked[4];  // questions asked later besides the list's own, some of them absent
  while (!input.empty()) {
    const std::uint8_t op = input.Next();
    switch (op % 8) {
      case 0:
      case 1: {
        const std::size_t n = (std::size_t{input.Next()} << 8 | input.Next()) % colliding.Count;
        list.AppendEntry(colliding.Question(n) + u"|crafted");
        break;
      }
      case 2:
      case 3: list.AppendEntry(SmallText(input) + u"|" + SmallText(input)); break;
      case 4:
        list.AppendEntry(SmallText(input));  // with a bar only by chance
        break;
      case 5:
        if (bulk) {
          bulk.reset();
        } else {
          bulk.emplace(list);
        }
        break;
      case 6: asked[op / 8 % 4] = op & 0x80 ? colliding.Question(op) : SmallText(input); break;
      case 7:
        if (op / 8 % 16 == 0) list.ResetList();
        break;
    }
  }
  bulk.reset();
  const auto first = FirstPositions(list);
  for (const auto& [question, position] : first) {
    Require(list.FindQuestion(question) == position, "a question is found at its first entry");
    Require(list.FindQuestion(quizzle::platform::LowerCase(list.QuestionPart(position))) == position,
            "found whatever its case");
  }
  for (const std::u16string& question : asked) {
    const auto found = first.find(quizzle::platform::LowerCase(question));
    const std::optional<std::size_t> expected = found == first.end() ? std::nullopt : std::optional(found->second);
    Require(list.FindQuestion(question) == expected, "an asked question is found where a scan finds it");
  }
  return 0;
}
