#include "trivia/answers/answer_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/utf16.h"
#include "support/mixed_answer_lines.h"

namespace quizzle {
namespace {

std::vector<std::u16string> Elements(const AnswerList& list) {
  std::vector<std::u16string> elements;
  for (std::size_t i = 0; i < list.EntryCount(); ++i) elements.emplace_back(list.Entry(i));
  return elements;
}

struct PlaceholderCase {
  const char* name;
  bool reset;  // false: the list stays as created, erased
  std::vector<std::u16string> appended;
  std::vector<std::u16string> expected;
};

TEST(AnswerListTest, PlaceholderRule) {
  const PlaceholderCase cases[] = {
      {"created list is erased", false, {}, {}},
      {"erased list takes no entries", false, {u"q|a", u""}, {}},
      {"reset list holds the placeholder", true, {}, {u""}},
      {"empty text leaves a reset list reset", true, {u"", u""}, {u""}},
      {"first text replaces the placeholder", true, {u"q|a"}, {u"q|a"}},
      {"later texts follow in order", true, {u"q|a", u"r|b"}, {u"q|a", u"r|b"}},
      {"empty texts before the first leave no trace", true, {u"", u"", u"q|a"}, {u"q|a"}},
      {"filled list grows by an empty element", true, {u"q|a", u""}, {u"q|a", u""}},
      {"text without a bar is stored too", true, {u"plain", u"q|a"}, {u"plain", u"q|a"}},
  };
  for (const auto& c : cases) {
    AnswerList list;
    if (c.reset) list.ResetList();
    for (const auto& text : c.appended) list.AppendEntry(text);
    EXPECT_EQ(Elements(list), c.expected) << c.name;
  }
}

TEST(AnswerListTest, ResetAndEraseDiscardEarlierEntries) {
  AnswerList list;
  list.ResetList();
  list.AppendEntry(u"q|a");
  list.AppendEntry(u"r|b");
  list.ResetList();
  EXPECT_EQ(Elements(list), std::vector<std::u16string>{u""});
  list.AppendEntry(u"s|c");
  EXPECT_EQ(Elements(list), std::vector<std::u16string>{u"s|c"});
  list.EraseList();
  EXPECT_EQ(list.EntryCount(), 0u);
}

TEST(AnswerListTest, QuestionAndAnswerParts) {
  struct Case {
    std::u16string entry;
    std::optional<std::size_t> questionLength;
    std::u16string question, answer;
  };
  const Case cases[] = {
      {u"Capital of France?|Paris", 18, u"Capital of France?", u"Paris"},
      {u"q|a|b", 1, u"q", u"a|b"},  // the answer may hold '|', the question may not
      {u"|a", 0, u"", u"a"},
      {u"q|", 1, u"q", u""},
      {u"no bar", std::nullopt, u"", u""},
  };
  AnswerList list;
  list.ResetList();
  list.AppendEntry(u"first|entry");  // so every case sits behind another entry in the pool
  for (const auto& c : cases) list.AppendEntry(c.entry);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const std::size_t index = i + 1;
    EXPECT_EQ(list.Entry(index), c.entry);
    EXPECT_EQ(list.QuestionLength(index), c.questionLength) << "entry " << index;
    if (!c.questionLength) continue;
    EXPECT_EQ(list.QuestionPart(index), c.question) << "entry " << index;
    EXPECT_EQ(list.AnswerPart(index), c.answer) << "entry " << index;
  }
}

// Megabytes of lines, so that they are cut into parts decoded on several threads: the list must
// be the one the field reader fills entry by entry, indexed alike, in a bulk or not.
TEST(AnswerListTest, LinesDecodedInPartsAreTheFieldsReadOneByOne) {
  for (const auto encoding : {platform::TextEncoding::Windows1252, platform::TextEncoding::Utf8}) {
    std::string text = testing::MixedAnswerLines(3 << 20, encoding, 3);
    text.resize(text.rfind('\n') + 1);
    const AnswerList expected = testing::ListReadOneByOne(encoding, text);
    for (const bool inBulk : {false, true}) {
      const std::string label = std::string(encoding == platform::TextEncoding::Utf8 ? "UTF-8" : "Windows-1252") +
                                (inBulk ? ", in a bulk" : ", one call");
      AnswerList list;
      list.ResetList();
      {
        std::optional<AnswerList::Bulk> bulk;
        if (inBulk) bulk.emplace(list);
        list.AppendDecodedLines(encoding, text);
      }
      ASSERT_EQ(Elements(list), Elements(expected)) << label;
      for (std::size_t i = 0; i < list.EntryCount(); i += 97) {
        ASSERT_EQ(list.QuestionLength(i), expected.QuestionLength(i)) << label << ", entry " << i;
      }
      for (const char* question : {"question 17", "QUOTED 4999, WITH A COMMA", "next 12", "no bar 5", "missing"}) {
        const std::u16string asked = platform::FromUtf8(question);
        EXPECT_EQ(list.FindQuestion(asked), expected.FindQuestion(asked)) << label << ", " << question;
      }
    }
  }
}

}  // namespace
}  // namespace quizzle
