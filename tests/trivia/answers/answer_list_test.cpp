#include "trivia/answers/answer_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/utf16.h"
#include "support/mixed_answer_lines.h"
#include "support/temp_folder.h"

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

// Megabytes of lines, so that they are cut into parts read and decoded on several threads: the
// list must be the one the field reader fills entry by entry, indexed alike, in a bulk or not.
// One file has a line longer than a part's share, so that a part begins no line at all; the
// last line of each lacks its line end.
TEST(AnswerListTest, AFileReadInPartsGivesTheFieldsReadOneByOne) {
  testing::TempFolder folder;
  for (const auto encoding : {platform::TextEncoding::Windows1252, platform::TextEncoding::Utf8}) {
    const std::string mixed = testing::MixedAnswerLines(3 << 20, encoding, 3);
    const std::string longLine = "Long line|" + std::string(3 << 20, 'x') + "\r\n";
    const std::string mark = encoding == platform::TextEncoding::Utf8 ? "\xEF\xBB\xBF" : "";
    for (const std::string& text : {mixed + "Last|line", mixed.substr(0, 1 << 20) + longLine + mixed + "Last|line"}) {
      const AnswerList expected = testing::ListReadOneByOne(encoding, text);
      const platform::TextFileReader file(folder.Write("answers.txt", mark + text));
      for (const bool inBulk : {false, true}) {
        const std::string label = std::string(encoding == platform::TextEncoding::Utf8 ? "UTF-8" : "Windows-1252") +
                                  (text.size() > (4 << 20) ? ", a long line" : "") +
                                  (inBulk ? ", in a bulk" : ", one call");
        AnswerList list;
        list.ResetList();
        {
          std::optional<AnswerList::Bulk> bulk;
          if (inBulk) bulk.emplace(list);
          list.AppendTextFile(file);
        }
        ASSERT_EQ(Elements(list), Elements(expected)) << label;
        for (std::size_t i = 0; i < list.EntryCount(); i += 97) {
          ASSERT_EQ(list.QuestionLength(i), expected.QuestionLength(i)) << label << ", entry " << i;
        }
        for (const char* question :
             {"question 17", "QUOTED 4999, WITH A COMMA", "next 12", "no bar 5", "long line", "last", "missing"}) {
          const std::u16string asked = platform::FromUtf8(question);
          EXPECT_EQ(list.FindQuestion(asked), expected.FindQuestion(asked)) << label << ", " << question;
        }
      }
    }
  }
}

// A file cut short after it was opened (by an editor saving over it, say) gives the fields of
// what is left, the last line cut where the file now ends; one that grows gives what it held.
TEST(AnswerListTest, AFileThatChangesWhileItIsReadGivesTheFieldsItHeldWhenOpened) {
  testing::TempFolder folder;
  const auto encoding = platform::TextEncoding::Windows1252;
  const std::string text = testing::MixedAnswerLines(4 << 20, encoding, 5);
  const std::size_t cut = (3 << 20) / 2 + 7;
  for (const bool shrinks : {true, false}) {
    const auto path = folder.Write("changing.txt", text);
    const platform::TextFileReader file(path);
    if (shrinks) {
      std::filesystem::resize_file(path, cut);
    } else {
      std::ofstream(path, std::ios::app | std::ios::binary) << "Added|later\r\n";
    }
    AnswerList list;
    list.ResetList();
    list.AppendTextFile(file);
    const AnswerList expected = testing::ListReadOneByOne(encoding, shrinks ? text.substr(0, cut) : text);
    ASSERT_EQ(Elements(list), Elements(expected)) << (shrinks ? "cut short" : "grown");
  }
}

}  // namespace
}  // namespace quizzle
