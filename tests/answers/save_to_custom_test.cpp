/*
 * Checks how a question and its answer are appended to Custom.dat and whether the answer list
 * loader gets the same pair back. One test pins the exact bytes, the next goes through writer and
 * loader, and the last covers a folder that does not exist.
 */
#include "answers/answer_files.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"
#include "support/temp_folder.h"

namespace {

using quizzle::testing::TempFolder;

TEST(SaveToCustomTest, WritesOneLineQuotedOnlyWhenReadingNeedsIt) {
  // A comma, a leading space or a line break puts quotes round the whole line, not round each
  // part; a leading tab or a trailing blank does not. Text is stored as Windows-1252, so U+20AC
  // becomes the single byte 0x80.
  const struct {
    std::u16string_view question, answer;
    std::string_view line;
  } cases[] = {
      {u"Capital of France?", u"Paris", "Capital of France?|Paris\r\n"},
      {u"Name 1, 2 or 3", u"2", "\"Name 1, 2 or 3|2\"\r\n"},
      {u"  Indented?", u"yes", "\"  Indented?|yes\"\r\n"},
      {u"Line\nbreak", u"x", "\"Line\nbreak|x\"\r\n"},
      {u"\tTabbed?", u"yes", "\tTabbed?|yes\r\n"},
      {u"Trailing ", u"blank ", "Trailing |blank \r\n"},
      {u"\"Quoted\", he said", u"x", "\"Quoted\", he said|x\r\n"},  // cannot be quoted: as is
      {u"Caf\u00E9?", u"\u20AC", "Caf\xE9?|\x80\r\n"},
  };
  for (const auto& c : cases) {
    // Saving appends, so a shared folder would leave the earlier cases' lines in the file.
    TempFolder folder;
    Timer::SaveToCustom(folder.path(), c.question, c.answer);
    EXPECT_EQ(folder.Read("Custom.dat"), c.line);
  }
}

TEST(SaveToCustomTest, LearnedPairsReadBackWhole) {
  const std::u16string_view pairs[][2] = {
      {u"Name 1, 2 or 3", u"2"}, {u"  Indented?", u"yes"}, {u"a,b", u"c, d"}, {u"Trailing ", u" blank"}};
  TempFolder folder;
  folder.Write("Custom.dat", "old|line\r\n");
  for (const auto& pair : pairs) Timer::SaveToCustom(folder.path(), pair[0], pair[1]);
  quizzle::AnswerList list;
  list.ResetList();
  quizzle::LoadAnswerFile(list, folder.path(), quizzle::CustomFileName);
  // The line written beforehand stays at entry 0, so four pairs make five entries and pair i is
  // entry i + 1.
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
    Timer::SaveToCustom(trivia, u"q", u"a");
    ADD_FAILURE() << "no failure";
  } catch (const quizzle::Failure& failure) {
    EXPECT_EQ(failure.number(), quizzle::ErrorNumber::PathNotFound) << failure.what();
    EXPECT_NE(std::string(failure.what()).find("Custom.dat"), std::string::npos) << failure.what();
  }
  EXPECT_FALSE(std::filesystem::exists(trivia));
}

}  // namespace
