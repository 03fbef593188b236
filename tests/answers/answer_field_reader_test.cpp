/*
 * Checks how AnswerFieldReader cuts a text into fields, and that the cut does not depend on how
 * the text is split into pieces. One table of texts and expected fields is run three ways: whole,
 * in two pieces at every position, and character by character. A last test leaves out Finish to
 * show which fields are delivered before it.
 */
#include "answers/answer_field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quizzle {
namespace {

using Fields = std::vector<std::u16string>;

// Feeds `text` in the given pieces and returns the fields read.
Fields ReadFields(const std::vector<std::u16string_view>& pieces, bool finish = true) {
  Fields fields;
  // The callback copies each field into a string of its own, so the results do not depend on how
  // long the reader's view stays valid.
  AnswerFieldReader reader([&fields](std::u16string_view field) { fields.emplace_back(field); });
  for (auto piece : pieces) reader.Feed(piece);
  if (finish) reader.Finish();
  return fields;
}

struct ReaderCase {
  const char* name;
  // Views a literal, which lives as long as the program, so pieces cut from it stay valid.
  std::u16string_view text;
  Fields expected;
};

// A separator delivers the field before it, and the end of the text adds no empty field after one:
// "a," gives one field, while "a,,b" gives three. CR LF counts as one line end, so "a\r\r\nb" is
// "a", an empty line ended by the CR LF pair, and "b".
const ReaderCase ReaderCases[] = {
    {"empty file", u"", {}},
    {"lines of pairs with an empty line", u"q1|a1\r\n\r\nq2|a2\r\n", {u"q1|a1", u"", u"q2|a2"}},
    {"empty first line", u"\r\nq1|a1\r\n", {u"", u"q1|a1"}},
    {"empty line at the end", u"q|a\r\n\r\n", {u"q|a", u""}},
    {"last line without line end", u"a\r\nb", {u"a", u"b"}},
    {"comma splits a line", u"q1|a1,q2|a2\r\n", {u"q1|a1", u"q2|a2"}},
    {"blanks after a comma dropped", u"a,  b", {u"a", u"b"}},
    {"nothing between commas", u"a,,b", {u"a", u"", u"b"}},
    {"comma ending the file", u"a,", {u"a"}},
    {"a lone comma", u",", {u""}},
    {"leading blanks skipped", u"   q|a\r\n", {u"q|a"}},
    {"blanks only", u"   ", {u""}},
    {"tab is no blank", u"\tq|a", {u"\tq|a"}},
    {"trailing blanks kept", u"q|a  \r\n", {u"q|a  "}},
    {"quoted field keeps commas", u"\"q, x|a\"\r\n", {u"q, x|a"}},
    {"blanks before and inside quotes", u"  \" q|a\"", {u" q|a"}},
    {"empty quoted field", u"\"\",x", {u"", u"x"}},
    {"text after closing quote discarded", u"\"q|a\" junk, more\r\nnext", {u"q|a", u"more", u"next"}},
    {"quote inside an unquoted field kept", u"a\"b,c", {u"a\"b", u"c"}},
    {"quoted field ends at line end", u"\"a\r\nb\"", {u"a", u"b\""}},
    {"unclosed quote at end of file", u"\"abc", {u"abc"}},
    {"lone CR ends a line", u"a\rb", {u"a", u"b"}},
    {"lone LF ends a line", u"a\nb", {u"a", u"b"}},
    {"LF CR is two line ends", u"a\n\rb", {u"a", u"", u"b"}},
    {"CR ending the file", u"a\r", {u"a"}},
    {"CR CR LF", u"a\r\r\nb", {u"a", u"", u"b"}},
};

TEST(AnswerFieldReaderTest, WholeText) {
  for (const auto& c : ReaderCases) EXPECT_EQ(ReadFields({c.text}), c.expected) << c.name;
}

TEST(AnswerFieldReaderTest, SplitIntoTwoPiecesAtEveryPosition) {
  for (const auto& c : ReaderCases) {
    // Both ends are included, so an empty first or second piece is fed as well. For "a\r\nb", a
    // split at 2 parts CR from LF, which must still count as one line end.
    for (std::size_t at = 0; at <= c.text.size(); ++at) {
      EXPECT_EQ(ReadFields({c.text.substr(0, at), c.text.substr(at)}), c.expected)
          << c.name << ", split at " << at;
    }
  }
}

TEST(AnswerFieldReaderTest, OneCharacterPieces) {
  for (const auto& c : ReaderCases) {
    std::vector<std::u16string_view> pieces;
    // An empty text gives no pieces at all, so that case rests on Finish alone.
    for (std::size_t at = 0; at < c.text.size(); ++at) pieces.push_back(c.text.substr(at, 1));
    EXPECT_EQ(ReadFields(pieces), c.expected) << c.name;
  }
}

// The second field starts in one piece and is completed by the comma in the next, so it is
// delivered; "q3" has no separator after it.
TEST(AnswerFieldReaderTest, WithoutFinishOnlyCompletedFieldsAreDelivered) {
  // A read failing midway never reaches Finish: the field it cut short is not delivered.
  EXPECT_EQ(ReadFields({u"q1|a1\r\nq2|a", u"2,q3"}, false), (Fields{u"q1|a1", u"q2|a2"}));
}

}  // namespace
}  // namespace quizzle
