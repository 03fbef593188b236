/*
 * Checks loading answer files into a list: the order of entries, files without text, names with
 * folders, failures to open, and a large file compared with a field-by-field reading. The
 * fixture's list carries over from one loaded file to the next, as loading appends to it.
 */
#include "trivia/answers/answer_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/text_file.h"
#include "support/mixed_answer_lines.h"
#include "support/temp_folder.h"

namespace quizzle {
namespace {

using Elements = std::vector<std::u16string>;

class LoadAnswerFileTest : public ::testing::Test {
 protected:
  // Without the reset the list would stay erased and take no entries.
  LoadAnswerFileTest() { list.ResetList(); }

  Elements Loaded(std::initializer_list<std::u16string_view> names) {
    for (auto name : names) LoadAnswerFile(list, folder.path(), name);
    Elements elements;
    for (std::size_t i = 0; i < list.EntryCount(); ++i) elements.emplace_back(list.Entry(i));
    return elements;
  }

  testing::TempFolder folder;
  AnswerList list;
};

TEST_F(LoadAnswerFileTest, NamedFileThenCustomInFileOrder) {
  // The leading empty line vanishes, since empty text leaves a reset list as it is; the one after
  // q1 is kept because the list is filled by then. The second q1, from Custom.dat, stays as an
  // entry of its own.
  folder.Write("quiz.txt", "\r\nq1|a1\r\n\r\nq2|a2\r\n");
  folder.Write("Custom.dat", "q3|a3\r\nq1|other\r\n");
  EXPECT_EQ(Loaded({u"quiz.txt", CustomFileName}), (Elements{u"q1|a1", u"", u"q2|a2", u"q3|a3", u"q1|other"}));
}

TEST_F(LoadAnswerFileTest, EmptyFilesLeaveTheListReset) {
  folder.Write("quiz.txt", "");
  // Two empty lines give two empty fields, yet neither replaces the placeholder, so one empty
  // entry remains.
  folder.Write("Custom.dat", "\r\n\r\n");
  EXPECT_EQ(Loaded({u"quiz.txt", CustomFileName}), Elements{u""});
}

TEST_F(LoadAnswerFileTest, CustomTypedAsTheNameIsReadTwice) {
  folder.Write("Custom.dat", "q|a\r\n");
  EXPECT_EQ(Loaded({CustomFileName, CustomFileName}), (Elements{u"q|a", u"q|a"}));
}

TEST_F(LoadAnswerFileTest, NameMayHoldFolders) {
  std::filesystem::create_directory(folder.path() / "films");
  folder.Write("films/1980s.txt", "Director of Brazil?|Gilliam\r\n");
  EXPECT_EQ(Loaded({u"films/1980s.txt"}), Elements{u"Director of Brazil?|Gilliam"});
}

TEST_F(LoadAnswerFileTest, FileThatCannotBeOpenedAddsNothing) {
  std::filesystem::create_directory(folder.path() / "sub");
  const struct {
    std::u16string_view name;
    ErrorNumber number;
  } cases[] = {{u"missing.txt", ErrorNumber::FileNotFound}, {u"sub", ErrorNumber::PathFileAccess}};
  for (const auto& c : cases) {
    try {
      LoadAnswerFile(list, folder.path(), c.name);
      // Records the failure without leaving the test, so the checks after the try still run.
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), c.number) << failure.what();
    }
    EXPECT_EQ(list.EntryCount(), 1u);
    EXPECT_EQ(list.Entry(0), u"");
  }
}

// Larger than the blocks a file is read in, so that fields run on from one block into the next
// and each block's lines are decoded in parts; the file's last line has no line end.
TEST_F(LoadAnswerFileTest, ALargeFileLoadsAsItsFieldsReadOneByOne) {
  const std::string text = testing::MixedAnswerLines(20 << 20, platform::TextEncoding::Utf8, 8) + "Last|line";
  folder.Write("large.txt", "\xEF\xBB\xBF" + text);
  LoadAnswerFile(list, folder.path(), u"large.txt");
  // The mark in front of the file belongs to no field, so the text read for comparison goes
  // without it.
  const AnswerList expected = testing::ListReadOneByOne(platform::TextEncoding::Utf8, text);
  ASSERT_EQ(list.EntryCount(), expected.EntryCount());
  for (std::size_t i = 0; i < list.EntryCount(); ++i) ASSERT_EQ(list.Entry(i), expected.Entry(i)) << "entry " << i;
  EXPECT_EQ(list.FindQuestion(u"last"), list.EntryCount() - 1);
}

}  // namespace
}  // namespace quizzle
