/*
 * Pins down what reaches Custom.dat when a question and its answer are learned: the exact bytes of
 * a line, the pairs that are refused, and saved pairs coming back through LoadAnswerFile. The
 * tables ask WhyNotKept before calling SaveToCustom on the same folder, so the check and the
 * writer must agree. Custom.dat is compared as raw bytes, because its encoding depends on whether
 * it starts with a UTF-8 byte-order mark.
 */
#include "trivia/answers/learned_pairs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"
#include "platform/utf16.h"
#include "support/temp_folder.h"
#include "trivia/answers/answer_files.h"

namespace {

using quizzle::testing::TempFolder;

// A comma or leading blanks put quotes round the whole line, bar included; a leading tab does not.
// The folder starts without Custom.dat, so text goes out in single bytes: U+00E9 becomes 0xE9 and
// U+20AC becomes 0x80, as in Windows-1252.
TEST(SaveToCustomTest, WritesOneLineQuotedOnlyWhenReadingNeedsIt) {
  const struct {
    std::u16string_view question, answer;
    std::string_view line;
  } cases[] = {
      {u"Capital of France?", u"Paris", "Capital of France?|Paris\r\n"},
      {u"Name 1, 2 or 3", u"2", "\"Name 1, 2 or 3|2\"\r\n"},
      {u"  Indented?", u"yes", "\"  Indented?|yes\"\r\n"},
      {u"\tTabbed?", u"yes", "\tTabbed?|yes\r\n"},
      {u"Trailing ", u"blank ", "Trailing |blank \r\n"},
      {u"Who said \"hi\"?", u"Bob", "Who said \"hi\"?|Bob\r\n"},  // a quote inside needs no quoting
      {u"Empty answer?", u"", "Empty answer?|\r\n"},
      {u"Caf\u00E9?", u"\u20AC", "Caf\xE9?|\x80\r\n"},
  };
  // SaveToCustom appends, so each case needs a folder of its own for the whole file to equal one
  // line.
  for (const auto& c : cases) {
    TempFolder folder;
    EXPECT_EQ(quizzle::WhyNotKept(folder.path(), c.question, c.answer), std::nullopt) << c.line;
    quizzle::SaveToCustom(folder.path(), c.question, c.answer);
    EXPECT_EQ(folder.Read("Custom.dat"), c.line);
  }
}

// A pair whose line would read back as something else is refused, with a reason, and nothing is
// written: stored as it is, each of these would answer another question or lose its own.
TEST(SaveToCustomTest, RefusesPairsThatWouldNotReadBackWhole) {
  // The verdict depends on the file as well as the pair. Greek is refused both in a new file and
  // in an old one without the mark; with the mark in place the lone surrogate is still refused, as
  // it has no UTF-8 form. U+00EF U+00BB U+00BF opening an empty file would be written as EF BB BF,
  // the mark itself.
  const struct {
    std::u16string_view question, answer;
    const char* customBefore;  // nullptr: no Custom.dat yet
    std::u16string_view reasonHolds;
  } cases[] = {
      {u"a|b", u"c", nullptr, u"\"|\""},
      {u"Line\nbreak", u"x", nullptr, u"line break"},
      {u"Carriage", u"re\rturn", nullptr, u"line break"},
      {u"Who said \"hi, there\"?", u"Bob", nullptr, u"double quote"},
      {u"\"Quoted\" first", u"x", nullptr, u"double quote"},
      {u"\u0391\u03B8\u03AE\u03BD\u03B1?", u"\u0394", nullptr, u"UTF-8 byte-order mark"},
      {u"Greek in an old file", u"\u03A9", "old|line\r\n", u"UTF-8 byte-order mark"},
      {u"\u00EF\u00BB\u00BFlooks like the mark", u"x", "", u"UTF-8 byte-order mark"},
      {u"Lone surrogate", u"\xD800", "\xEF\xBB\xBF", u"surrogate"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    if (c.customBefore) folder.Write("Custom.dat", c.customBefore);
    const auto why = quizzle::WhyNotKept(folder.path(), c.question, c.answer);
    const std::string name = quizzle::platform::ToUtf8(c.question);
    ASSERT_TRUE(why.has_value()) << name;
    EXPECT_NE(why->find(c.reasonHolds), std::u16string::npos) << name << ": " << quizzle::platform::ToUtf8(*why);
    EXPECT_THROW(quizzle::SaveToCustom(folder.path(), c.question, c.answer), quizzle::Failure) << name;
    EXPECT_EQ(folder.Read("Custom.dat"), c.customBefore ? c.customBefore : "") << name;
  }
}

TEST(SaveToCustomTest, UnicodeIsKeptInAUtf8File) {
  TempFolder folder;
  folder.Write("Custom.dat", "\xEF\xBB\xBF");
  EXPECT_EQ(quizzle::WhyNotKept(folder.path(), u"\u0391?", u"\U0001F600"), std::nullopt);
  // U+1F600 is a surrogate pair in UTF-16 and must come out as the one four-byte sequence F0 9F 98
  // 80.
  quizzle::SaveToCustom(folder.path(), u"\u0391?", u"\U0001F600");
  EXPECT_EQ(folder.Read("Custom.dat"), "\xEF\xBB\xBF\xCE\x91?|\xF0\x9F\x98\x80\r\n")
      << "no line end before the first line";
}

TEST(SaveToCustomTest, LearnedPairsReadBackWhole) {
  const std::u16string_view pairs[][2] = {
      {u"Name 1, 2 or 3", u"2"}, {u"  Indented?", u"yes"}, {u"a,b", u"c, d"}, {u"Trailing ", u" blank"}};
  TempFolder folder;
  folder.Write("Custom.dat", "old|line\r\n");
  for (const auto& pair : pairs) quizzle::SaveToCustom(folder.path(), pair[0], pair[1]);
  quizzle::AnswerList list;
  list.ResetList();
  quizzle::LoadAnswerFile(list, folder.path(), quizzle::CustomFileName);
  // One old line and four learned pairs make 5: the empty entry left by ResetList gives way to the
  // first line read, so it adds nothing to the count.
  ASSERT_EQ(list.EntryCount(), 1 + std::size(pairs));
  EXPECT_EQ(list.Entry(0), u"old|line");
  for (std::size_t i = 0; i < std::size(pairs); ++i) {
    EXPECT_EQ(list.QuestionPart(i + 1), pairs[i][0]);
    EXPECT_EQ(list.AnswerPart(i + 1), pairs[i][1]);
  }
}

TEST(SaveToCustomTest, MissingFolderFailsAndIsNotCreated) {
  TempFolder folder;
  const auto trivia = folder.path() / "Trivia";
  try {
    quizzle::SaveToCustom(trivia, u"q", u"a");
    ADD_FAILURE() << "no failure";
  } catch (const quizzle::Failure& failure) {
    EXPECT_EQ(failure.number(), quizzle::ErrorNumber::PathNotFound) << failure.what();
    EXPECT_NE(std::string(failure.what()).find("Custom.dat"), std::string::npos) << failure.what();
  }
  EXPECT_FALSE(std::filesystem::exists(trivia));
}

}  // namespace
