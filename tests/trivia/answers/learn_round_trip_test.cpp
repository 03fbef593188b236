// The promise of learning, for many pairs: a pair that is kept reads back after a reload as
// exactly the same question and answer; a pair that is not kept is reported and left out; and a
// learner killed at any moment leaves only whole lines in Custom.dat.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "trivia/answers/answer_files.h"
#include "trivia/answers/learned_pairs.h"
#include "platform/utf16.h"
#include "support/temp_folder.h"

namespace quizzle {
namespace {

// Text of 0 to 12 characters drawn from what trips a line-based format up: blanks, quotes, commas,
// '|', line ends, and characters Windows-1252 lacks (Greek, an emoji, a lone surrogate).
std::u16string RandomText(std::mt19937& random) {
  // Mostly plain text, so that many pairs are kept; each awkward character comes up now and then.
  static const std::u16string alphabet =
      u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJ0123456789?.;:'!    ,\"|\t\r\n\u00E9\u00FF\u20AC\u0391\u03A9\u0416"
      u"\U0001F600\xD800";
  std::u16string text;
  const int length = std::uniform_int_distribution<int>(0, 12)(random);
  for (int i = 0; i < length; ++i) {
    text.push_back(alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)]);
  }
  return text;
}

TEST(LearnRoundTrip, EveryKeptPairReadsBackAndEveryRefusedOneIsReported) {
  constexpr int Pairs = 50'000;  // per encoding: 100,000 in all
  for (const char* start : {"", "\xEF\xBB\xBF"}) {
    testing::TempFolder folder;
    folder.Write("Custom.dat", start);
    std::mt19937 random(2026);
    AnswerList learned;
    learned.ResetList();
    std::vector<std::pair<std::u16string, std::u16string>> kept;
    int refused = 0;
    for (int i = 0; i < Pairs; ++i) {
      const std::u16string question = RandomText(random), answer = RandomText(random);
      const auto problem = LearnPair(learned, folder.path(), question, answer);
      if (problem) {
        ASSERT_TRUE(problem->starts_with(u"Not learned: ")) << platform::ToUtf8(*problem);
        ++refused;
      } else {
        kept.emplace_back(question, answer);
      }
    }
    AnswerList reloaded;
    reloaded.ResetList();
    LoadAnswerFile(reloaded, folder.path(), CustomFileName);
    ASSERT_EQ(reloaded.EntryCount(), kept.size()) << "encoding mark: " << (*start != 0);
    ASSERT_EQ(learned.EntryCount(), kept.size()) << "refused pairs stay out of the list";
    for (std::size_t i = 0; i < kept.size(); ++i) {
      ASSERT_EQ(reloaded.QuestionPart(i), kept[i].first) << "pair " << i;
      ASSERT_EQ(reloaded.AnswerPart(i), kept[i].second) << "pair " << i;
      ASSERT_EQ(learned.Entry(i), reloaded.Entry(i)) << "pair " << i;
    }
    std::cout << (*start ? "UTF-8" : "Windows-1252") << " Custom.dat: " << kept.size() << " kept, " << refused
              << " refused of " << Pairs << "\n";
  }
}

// A learner killed with SIGKILL at a random moment, 20 times over the same Custom.dat: every
// line is a whole pair that was learned.
TEST(LearnRoundTrip, KillingTheLearnerLeavesOnlyWholeLines) {
  constexpr int Runs = 20, PairsPerRun = 10'000;
  testing::TempFolder folder;
  std::mt19937 random(11);
  int killedMidway = 0;
  for (int run = 0; run < Runs; ++run) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      AnswerList list;
      list.ResetList();
      for (int i = 0; i < PairsPerRun; ++i) {
        const std::u16string n = platform::FromUtf8(std::to_string(run) + "." + std::to_string(i));
        LearnPair(list, folder.path(), u"Question " + n + u", quoted?", u"Answer " + n);
      }
      std::_Exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(1, 150)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) ++killedMidway;
  }
  std::istringstream lines(folder.Read("Custom.dat"));
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    ASSERT_TRUE(line.ends_with('\r')) << "line " << count << " lacks its end: " << line;
    line.pop_back();
    std::size_t run = 0, i = 0;
    char tail[32] = {};
    ASSERT_EQ(std::sscanf(line.c_str(), "\"Question %zu.%zu, quoted?|Answer %zu.%zu\"%31s", &run, &i, &run, &i, tail),
              4)
        << "line " << count << " is not a whole learned pair: " << line;
    EXPECT_EQ(line, "\"Question " + std::to_string(run) + "." + std::to_string(i) + ", quoted?|Answer " +
                        std::to_string(run) + "." + std::to_string(i) + "\"");
  }
  std::cout << killedMidway << " of " << Runs << " learners killed midway; " << count << " whole lines\n";
  EXPECT_GT(killedMidway, Runs / 2) << "too few kills landed during learning to show anything";
}

}  // namespace
}  // namespace quizzle
