/*
 * Checks how text is cut into fields by running one table of cases three ways: whole, in two
 * pieces cut at each position, and one byte at a time. ReadFields collects what the reader hands
 * to its callback, and the fields must come out the same however the text was cut.
 */
#include "trivia/answers/answer_field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quizzle {
namespace {

using Fields = std::vector<std::string>;

// Feeds `text` in the given pieces and returns the fields read.
Fields ReadFields(const std::vector<std::string_view>& pieces, bool finish = true) {
  Fields fields;
  // Each view is copied into a string at once, so the result does not depend on how long the
  // reader keeps the characters behind it.
  AnswerFieldReader reader([&fields](std::string_view field) { fields.emplace_back(field); });
  for (auto piece : pieces) reader.Feed(piece);
  if (finish) reader.Finish();
  return fields;
}

struct ReaderCase {
  const char* name;
  std::string_view text;
  Fields expected;
};

// A line end closes a field even when it is empty, but text that stops right after a comma or line
// end adds no further one: "a," gives one field, "a,,b" three. CR LF counts as one line end, LF CR
// as two.
const ReaderCase ReaderCases[] = {
    {"empty file", "", {}},
    {"lines of pairs with an empty line", "q1|a1\r\n\r\nq2|a2\r\n", {"q1|a1", "", "q2|a2"}},
    {"empty first line", "\r\nq1|a1\r\n", {"", "q1|a1"}},
    {"empty line at the end", "q|a\r\n\r\n", {"q|a", ""}},
    {"last line without line end", "a\r\nb", {"a", "b"}},
    {"comma splits a line", "q1|a1,q2|a2\r\n", {"q1|a1", "q2|a2"}},
    {"blanks after a comma dropped", "a,  b", {"a", "b"}},
    {"nothing between commas", "a,,b", {"a", "", "b"}},
    {"comma ending the file", "a,", {"a"}},
    {"a lone comma", ",", {""}},
    {"leading blanks skipped", "   q|a\r\n", {"q|a"}},
    {"blanks only", "   ", {""}},
    {"tab is no blank", "\tq|a", {"\tq|a"}},
    {"trailing blanks kept", "q|a  \r\n", {"q|a  "}},
    {"quoted field keeps commas", "\"q, x|a\"\r\n", {"q, x|a"}},
    {"blanks before and inside quotes", "  \" q|a\"", {" q|a"}},
    {"empty quoted field", "\"\",x", {"", "x"}},
    {"text after closing quote discarded", "\"q|a\" junk, more\r\nnext", {"q|a", "more", "next"}},
    {"quote inside an unquoted field kept", "a\"b,c", {"a\"b", "c"}},
    {"quoted field ends at line end", "\"a\r\nb\"", {"a", "b\""}},
    {"unclosed quote at end of file", "\"abc", {"abc"}},
    {"lone CR ends a line", "a\rb", {"a", "b"}},
    {"lone LF ends a line", "a\nb", {"a", "b"}},
    {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
    {"CR ending the file", "a\r", {"a"}},
    {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
    {"bytes of other characters pass whole",
     "caf\xC3\xA9|\xE2\x82\xAC,\x93q\x94",
     {"caf\xC3\xA9|\xE2\x82\xAC", "\x93q\x94"}},
};

TEST(AnswerFieldReaderTest, WholeText) {
  for (const auto& c : ReaderCases) EXPECT_EQ(ReadFields({c.text}), c.expected) << c.name;
}

TEST(AnswerFieldReaderTest, SplitIntoTwoPiecesAtEveryPosition) {
  for (const auto& c : ReaderCases) {
    // Both ends are included, so an empty piece comes first or last; cutting "a\r\nb" at 2 parts
    // CR from LF, which must still end one line.
    for (std::size_t at = 0; at <= c.text.size(); ++at) {
      EXPECT_EQ(ReadFields({c.text.substr(0, at), c.text.substr(at)}), c.expected) << c.name << ", split at " << at;
    }
  }
}

TEST(AnswerFieldReaderTest, OneCharacterPieces) {
  for (const auto& c : ReaderCases) {
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < c.text.size(); ++at) pieces.push_back(c.text.substr(at, 1));
    EXPECT_EQ(ReadFields(pieces), c.expected) << c.name;
  }
}

// "q2|a" from the first piece joins "2" from the second, and the comma delivers it; "q3" stays
// pending.
TEST(AnswerFieldReaderTest, WithoutFinishOnlyCompletedFieldsAreDelivered) {
  // A read failing midway never reaches Finish: the field it cut short is not delivered.
  EXPECT_EQ(ReadFields({"q1|a1\r\nq2|a", "2,q3"}, false), (Fields{"q1|a1", "q2|a2"}));
}

}  // namespace
}  // namespace quizzle
