#include "trivia/answers/answer_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/lower_case.h"
#include "platform/utf16.h"
#include "support/case_name.h"

namespace quizzle::testing {

// A row of the table below (outside the unnamed namespace so that PrintTo finds it).
struct SearchCase {
  const char* name;
  std::vector<std::u16string> entries;
  std::u16string question;
  std::optional<std::size_t> expected;
};

namespace {

AnswerList ListOf(const std::vector<std::u16string>& entries) {
  AnswerList list;
  list.ResetList();
  for (const std::u16string& entry : entries) list.AppendEntry(entry);
  return list;
}

class FindQuestionCases : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindQuestionCases, FindsTheFirstEntryWhoseQuestionEqualsIgnoringCase) {
  const SearchCase& c = GetParam();
  EXPECT_EQ(ListOf(c.entries).FindQuestion(c.question), c.expected)
      << "question \"" << platform::ToUtf8(c.question) << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Search, FindQuestionCases,
    ::testing::Values(SearchCase{"case_differs", {u"x|1", u"What is two plus two?|Four"}, u"WHAT IS TWO PLUS TWO?", 1},
                      SearchCase{"lower_position_wins", {u"Dup|first", u"dup|second"}, u"DUP", 0},
                      SearchCase{"answer_may_hold_bars", {u"Capital|Paris|France"}, u"Capital", 0},
                      SearchCase{"entry_without_bar_never_matches", {u"no bar", u"no bar|yes"}, u"no bar", 1},
                      SearchCase{"placeholder_only", {}, u"", std::nullopt},
                      SearchCase{"empty_question_matches_leading_bar", {u"q|a", u"|blank"}, u"", 1},
                      SearchCase{"trailing_blank_in_entry", {u"Trailing |x"}, u"Trailing", std::nullopt},
                      SearchCase{"trailing_blank_in_question", {u"Trailing|x"}, u"Trailing ", std::nullopt},
                      SearchCase{"prefix_is_not_equal", {u"Capital of France|Paris"}, u"Capital", std::nullopt},
                      SearchCase{"bar_in_question_is_exact", {u"a|b|c"}, u"a|b", std::nullopt}),
    CaseName{});

TEST(FindQuestion, ErasedListHasNoMatch) { EXPECT_EQ(AnswerList{}.FindQuestion(u""), std::nullopt); }

TEST(FindQuestion, SearchesPastThe16BitPositions) {
  AnswerList list = ListOf({});
  for (int i = 0; i < 40000; ++i) list.AppendEntry(u"Question " + platform::FromUtf8(std::to_string(i)) + u"|Answer");
  for (const std::size_t position : {std::size_t{32767}, std::size_t{32768}, std::size_t{39999}}) {
    const std::u16string question = platform::FromUtf8("question " + std::to_string(position));
    EXPECT_EQ(list.FindQuestion(question), position) << "question \"" << platform::ToUtf8(question) << '"';
  }
  EXPECT_EQ(list.FindQuestion(u"Question 40000"), std::nullopt);
}

TEST(FindQuestion, ResetAndEraseForgetTheIndexedQuestions) {
  AnswerList list = ListOf({u"Known|yes"});
  list.ResetList();
  EXPECT_EQ(list.FindQuestion(u"known"), std::nullopt) << "after a reset";
  list.AppendEntry(u"Other|1");
  list.AppendEntry(u"known|again");
  EXPECT_EQ(list.FindQuestion(u"KNOWN"), 1u) << "learned after the reset";
  list.EraseList();
  EXPECT_EQ(list.FindQuestion(u"known"), std::nullopt) << "after erasing";
}

// The search as a plain walk over the list's lower-cased questions (none for an entry without
// a bar): what the index must always agree with.
using LoweredQuestions = std::vector<std::optional<std::u16string>>;

LoweredQuestions LowerQuestionsOf(const AnswerList& list) {
  LoweredQuestions questions;
  for (std::size_t position = 0; position < list.EntryCount(); ++position) {
    const std::u16string_view entry = list.Entry(position);
    const std::size_t bar = entry.find(u'|');
    questions.push_back(bar == std::u16string_view::npos ? std::nullopt
                                                         : std::optional(platform::LowerCase(entry.substr(0, bar))));
  }
  return questions;
}

std::optional<std::size_t> ScanFor(const LoweredQuestions& questions, std::u16string_view question) {
  const std::u16string lowered = platform::LowerCase(question);
  for (std::size_t position = 0; position < questions.size(); ++position) {
    if (questions[position] == lowered) return position;
  }
  return std::nullopt;
}

// Texts of a few characters from a small alphabet, so that questions repeat in every mix of
// case: capitals and their small letters inside and outside ASCII, the capital I with a dot
// (whose small letter is ASCII), a letter with no capital, a surrogate pair, bars and blanks.
std::u16string RandomText(std::mt19937& random, std::size_t maxLength) {
  static constexpr std::u16string_view Alphabet[] = {u"a", u"A", u"b", u"B", u"i", u"İ", u"é",
                                                     u"É", u"Ж", u"ж", u"ß", u"😀", u" ", u"|"};
  std::u16string text;
  const std::size_t length = std::uniform_int_distribution<std::size_t>(0, maxLength)(random);
  for (std::size_t i = 0; i < length; ++i) {
    text += Alphabet[std::uniform_int_distribution<std::size_t>(0, std::size(Alphabet) - 1)(random)];
  }
  return text;
}

TEST(FindQuestion, AgreesWithAPlainScanOverRandomLists) {
  std::mt19937 random(12);
  for (int round = 0; round < 300; ++round) {
    AnswerList list;
    list.ResetList();
    std::vector<std::u16string> questions;
    // Every other list is filled as a file loads, indexed all at once: a few of those large
    // enough for the index to place them region by region.
    const bool inBulk = round % 2 == 1;
    const int entries = std::uniform_int_distribution<int>(0, round % 10 == 1  ? 8000
                                                              : round % 3 == 0 ? 2000
                                                                               : 60)(random);
    {
      std::optional<AnswerList::Bulk> bulk;
      if (inBulk) bulk.emplace(list);
      for (int i = 0; i < entries; ++i) {
        // Entries with and without a bar, empty ones, and ones whose question is empty.
        std::u16string entry = RandomText(random, 5);
        if (random() % 4 != 0) entry += u"|" + RandomText(random, 3);
        list.AppendEntry(entry);
        questions.push_back(entry.substr(0, entry.find(u'|')));
        if (entries <= 2000 && random() % 200 == 0) list.ResetList();  // the large lists stay large
      }
    }
    if (inBulk) {
      list.AppendEntry(u"Learned afterwards|yes");  // the index takes single entries again
      questions.push_back(u"learned AFTERWARDS");
    }
    for (int i = 0; i < 40; ++i) questions.push_back(RandomText(random, 5));
    const LoweredQuestions lowered = LowerQuestionsOf(list);
    // A plain scan per question is slow at the largest lists: a sample of their questions does.
    const std::size_t step = std::max<std::size_t>(1, questions.size() / 200);
    for (std::size_t q = 0; q < questions.size(); q += step) {
      const std::u16string& question = questions[q];
      for (const std::u16string& asked : {question, platform::LowerCase(question)}) {
        ASSERT_EQ(list.FindQuestion(asked), ScanFor(lowered, asked))
            << "round " << round << (inBulk ? " (in bulk)" : "") << ", " << list.EntryCount() << " entries, question \""
            << platform::ToUtf8(asked) << '"';
      }
    }
  }
}

// Large enough for the index to take the questions on several threads and to fill its table in
// parts, where probing runs over from one part into the next.
TEST(FindQuestion, AFileSizedBulkFindsEveryQuestionsFirstEntry) {
  constexpr int Entries = 300'000;
  constexpr int Questions = 120'000;
  AnswerList list;
  list.ResetList();
  std::unordered_map<std::u16string, std::size_t> first;  // lower-cased question -> position
  {
    const AnswerList::Bulk bulk(list);
    for (int i = 0; i < Entries; ++i) {
      const std::u16string question =
          platform::FromUtf8((i % 2 ? "Question " : "QUESTION ") + std::to_string(i % Questions));
      const bool withBar = i % 49 != 7;
      list.AppendEntry(withBar ? question + u"|" + platform::FromUtf8(std::to_string(i)) : question);
      if (withBar) first.try_emplace(platform::LowerCase(question), static_cast<std::size_t>(i));
    }
  }
  ASSERT_EQ(first.size(), static_cast<std::size_t>(Questions));
  for (const auto& [question, position] : first) {
    ASSERT_EQ(list.FindQuestion(question), position) << "question \"" << platform::ToUtf8(question) << '"';
  }
  EXPECT_EQ(list.FindQuestion(u"question 120000"), std::nullopt);
}

TEST(FindQuestion, EntriesAddedInBulkAreFoundWhenItEndsEvenByAFailure) {
  AnswerList list = ListOf({u"Before|0"});
  try {
    const AnswerList::Bulk bulk(list);
    list.AppendEntry(u"During|1");
    list.AppendEntry(u"DURING|2");
    EXPECT_EQ(list.QuestionPart(2), u"DURING") << "the entries read as usual meanwhile";
    throw std::runtime_error("a read failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(list.FindQuestion(u"before"), 0u);
  EXPECT_EQ(list.FindQuestion(u"during"), 1u);
}

}  // namespace
}  // namespace quizzle::testing
