// What the web page counts of a network's answer files: as /loadanswer reads them, read afresh
// once a file changed.
#include <gtest/gtest.h>

#include <fstream>

#include "bouncer/stored_state.h"
#include "support/temp_folder.h"

namespace quizzle::bouncer {
namespace {

TEST(AnswerCountsTest, CountsWhatLoadanswerKnowsAndSeesAFileChange) {
  quizzle::testing::TempFolder folder;
  const auto own = folder.path() / "own";
  const auto shared = folder.path() / "shared";
  AnswerCounts counts;
  folder.Write("own/Quiz.dat", "Q1?|A1\nQ2?|A2\nQ3?|A3\n");
  EXPECT_EQ(counts.Learned(own), 0);  // nothing learned yet: no Custom.dat
  folder.Write("own/Custom.dat", "L1?|B1\nL2?|B2\n");
  folder.Write("shared/Shared.dat", "S1?|C1\nS2?|C2\nS3?|C3\nS4?|C4\n");
  struct Case {
    const char* file;
    std::int64_t known;
  };
  const Case cases[] = {
      {"Quiz.dat", 3 + 2},   {"Shared.dat", 4 + 2},    // from the shared folder, the network's pairs after it
      {"Custom.dat", 2 + 2},                           // loaded as the file, and again as the learned pairs
      {"Missing.dat", -1},   {"../own/Quiz.dat", -1},  // refused: it climbs out of the folders
  };
  for (const Case& c : cases) EXPECT_EQ(counts.KnownAfterLoading(own, shared, c.file), c.known) << c.file;
  EXPECT_EQ(counts.Learned(own), 2);

  std::ofstream(own / "Custom.dat", std::ios::app) << "L3?|B3\n";  // a pair learned since
  EXPECT_EQ(counts.Learned(own), 3);
  EXPECT_EQ(counts.KnownAfterLoading(own, shared, "Quiz.dat"), 3 + 3);
}

}  // namespace
}  // namespace quizzle::bouncer
