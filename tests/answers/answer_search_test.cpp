/*
 * Checks which position FindAnswer returns for a question in a list of "question|answer" entries.
 * The table covers the matching rules on small lists: case, blanks, bars and duplicates. Two
 * separate tests cover a list that was never reset and one too long for 16-bit positions.
 */
#include "answers/answer_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/utf16.h"
#include "support/case_name.h"

namespace quizzle::testing {

// A row of the table below (outside the unnamed namespace so that PrintTo finds it).
struct SearchCase {
  const char* name;
  std::vector<std::u16string> entries;
  std::u16string question;
  // Counted from 0 over the appended entries; nullopt means no match.
  std::optional<std::size_t> expected;
};

namespace {

AnswerList ListOf(const std::vector<std::u16string>& entries) {
  AnswerList list;
  // ResetList comes before the entries, unlike in ErasedListHasNoMatch, which searches a list as
  // constructed.
  list.ResetList();
  for (const std::u16string& entry : entries) list.AppendEntry(entry);
  return list;
}

class FindAnswerCases : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindAnswerCases, FindsTheFirstEntryWhoseQuestionEqualsIgnoringCase) {
  const SearchCase& c = GetParam();
  EXPECT_EQ(FindAnswer(ListOf(c.entries), c.question), c.expected) << "question \"" << platform::ToUtf8(c.question) << '"';
}

// The question part ends at the first bar: "Capital|Paris|France" answers "Capital", but "a|b|c"
// does not answer "a|b", because its question is "a". Blanks count on either side, and an empty
// question matches "|blank" at 1, not "q|a" at 0.
INSTANTIATE_TEST_SUITE_P(
    Search, FindAnswerCases,
    ::testing::Values(
        SearchCase{"case_differs", {u"x|1", u"What is two plus two?|Four"}, u"WHAT IS TWO PLUS TWO?", 1},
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

TEST(FindAnswer, ErasedListHasNoMatch) {
  EXPECT_EQ(FindAnswer(AnswerList{}, u""), std::nullopt);
}

TEST(FindAnswer, SearchesPastThe16BitPositions) {
  AnswerList list = ListOf({});
  // Entry i lands at position i, so the number in a question is also the position expected for it.
  for (int i = 0; i < 40000; ++i) list.AppendEntry(u"Question " + platform::FromUtf8(std::to_string(i)) + u"|Answer");
  // 32767 is the largest signed 16-bit value, 32768 the first beyond it, and 39999 the last entry.
  for (const std::size_t position : {std::size_t{32767}, std::size_t{32768}, std::size_t{39999}}) {
    // The small "q" makes the search ignore case here too.
    const std::u16string question = platform::FromUtf8("question " + std::to_string(position));
    EXPECT_EQ(FindAnswer(list, question), position) << "question \"" << platform::ToUtf8(question) << '"';
  }
  // The first number not appended, so the whole list is searched without a match.
  EXPECT_EQ(FindAnswer(list, u"Question 40000"), std::nullopt);
}

}  // namespace
}  // namespace quizzle::testing
