/*
 * Checks that LearnPair adds the pair to the list, runs the given step and then appends to
 * Custom.dat, and that a failure in one of these does not stop or undo the others. Each test
 * starts with a new folder and a list of one entry.
 */
#include "trivia/answers/learned_pairs.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/temp_folder.h"

namespace quizzle {
namespace {

class LearnPairTest : public ::testing::Test {
 protected:
  LearnPairTest() {
    list.ResetList();
    list.AppendEntry(u"known|pair");
  }
  testing::TempFolder folder;
  AnswerList list;
};

TEST_F(LearnPairTest, AddsToTheListThenRunsTheStepThenAppendsToTheFile) {
  std::size_t countDuringStep = 0;
  // Differs from the expected empty text, so a skipped step cannot pass for one that found nothing
  // written.
  std::string fileDuringStep = "not run";
  LearnPair(list, folder.path(), u"q", u"a", [&] {
    countDuringStep = list.EntryCount();
    fileDuringStep = folder.Read("Custom.dat");
  });
  EXPECT_EQ(countDuringStep, 2u);
  EXPECT_EQ(fileDuringStep, "");
  EXPECT_EQ(list.Entry(1), u"q|a");
  EXPECT_EQ(folder.Read("Custom.dat"), "q|a\r\n");
}

TEST_F(LearnPairTest, FailingStepIsPassedOver) {
  LearnPair(list, folder.path(), u"q", u"a", [] { throw std::runtime_error("print failed"); });
  EXPECT_EQ(list.EntryCount(), 2u);
  EXPECT_EQ(folder.Read("Custom.dat"), "q|a\r\n");
}

TEST_F(LearnPairTest, FailedAppendKeepsThePairInMemory) {
  LearnPair(list, folder.path() / "missing", u"q", u"a");
  EXPECT_EQ(list.EntryCount(), 2u);
  EXPECT_EQ(list.Entry(1), u"q|a");
}

TEST_F(LearnPairTest, ErasedListStillAppendsToTheFile) {
  // An erased list takes no entries, so the count stays 0 while the file still gains its line.
  list.EraseList();
  LearnPair(list, folder.path(), u"q", u"a");
  EXPECT_EQ(list.EntryCount(), 0u);
  EXPECT_EQ(folder.Read("Custom.dat"), "q|a\r\n");
}

}  // namespace
}  // namespace quizzle
