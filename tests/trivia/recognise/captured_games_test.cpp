// Every line the real bots sent here (tests/bots/captures: whole games, each bot's question file
// played through) through the talk recogniser, formatting kept or removed as hosts may pass it:
// each revealed pair is learned exactly once, nothing else is learned, and what is answered
// later is what was learned.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "hosting/irc_line.h"
#include "platform/irc_formatting.h"
#include "platform/lower_case.h"
#include "platform/utf16.h"
#include "recogniser_fixture.h"
#include "support/case_name.h"
#include "trivia/recognise/recognisers.h"

namespace quizzle::testing {

// A row of the table below (outside the unnamed namespace so that PrintTo finds it).
struct CapturedGame {
  const char* name = "";
  const char* file = "";
  std::vector<std::u16string> learned;  // every pair the game teaches, in any order
  bool formattingKept = true;
};

namespace {

// The lines the bot said in the channel: the text of each PRIVMSG, its sender, as received.
struct Received {
  std::u16string sender;
  std::u16string text;
};

std::vector<Received> CapturedLines(const char* file) {
  std::ifstream in(std::string(QUIZZLE_CAPTURES_DIR) + "/" + file, std::ios::binary);
  EXPECT_TRUE(in) << file;
  std::vector<Received> lines;
  for (std::string line; std::getline(in, line);) {
    const std::optional<hosting::IrcMessage> message = hosting::ParseIrcLine(line);
    if (!message || message->command != "PRIVMSG" || message->params.size() != 2) continue;
    lines.push_back({platform::FromUtf8(message->Nick()), platform::FromUtf8(message->params[1])});
  }
  return lines;
}

std::vector<std::u16string> Sorted(std::vector<std::u16string> entries) {
  std::sort(entries.begin(), entries.end());
  return entries;
}

class CapturedGames : public RecogniserTest, public ::testing::WithParamInterface<CapturedGame> {};

TEST_P(CapturedGames, TeachEachRevealedPairExactly) {
  const CapturedGame& game = GetParam();
  Load({});
  const RecogniserContext context = Context();

  const std::vector<Received> lines = CapturedLines(game.file);
  ASSERT_FALSE(lines.empty());
  for (const Received& line : lines) {
    HandleTalkLine(game.formattingKept ? line.text : platform::StripIrcFormatting(line.text), line.sender, context);
  }

  EXPECT_EQ(Sorted(Entries()), Sorted(game.learned));
  for (const std::u16string& sent : bot.sent) {
    const bool learnedIt = std::any_of(game.learned.begin(), game.learned.end(), [&](const std::u16string& pair) {
      return platform::LowerCase(pair.substr(pair.find(u'|') + 1)) == sent;
    });
    EXPECT_TRUE(learnedIt) << "sent " << platform::ToUtf8(sent);
  }
  EXPECT_FALSE(bot.sent.empty()) << "a question asked again is answered";
}

const std::vector<std::u16string> TriviaTclPairs = {
    u"WHICH IS THE HIGHEST MOUNTAIN ON EARTH?|MOUNT EVEREST",
    u"WHAT IS THE CAPITAL OF FRANCE?|PARIS",
    u"WHICH BAND RECORDED ABBEY ROAD?|THE BEATLES",
    u"WHAT IS THE CAPITAL OF THE USA?|WASHINGTON, D.C.",
    u"HOW MANY LEGS DOES A SPIDER HAVE?|EIGHT",
    u"WHICH CITY HAS THE GATEWAY ARCH?|ST. LOUIS",
};
const std::vector<std::u16string> MoxQuizzPairs = {
    u"Which band recorded Abbey Road?|The Beatles",
    u"(Geography) What is the capital of the USA?|Washington, D.C.",
    u"(History) Who was the first president of the USA?|George Washington",
    u"How many legs does a spider have?|eight",
    u"Which city has the Gateway Arch?|St. Louis",
    u"(Geography) What is the capital of France?|Paris",
};
const std::vector<std::u16string> TriviaTimePairs = {
    u"Geography: What is the capital of France?|Paris",  u"Which is the highest mountain on Earth?|Mount Everest",
    u"How many legs does a spider have?|eight",          u"Which city has the Gateway Arch?|St. Louis",
    u"What is the capital of the USA?|Washington, D.C.",
};
const std::vector<std::u16string> BogusTriviaPairs = {
    u"Geography: What is the capital of France|paris",       u"How many legs does a spider have|eight",
    u"Which is the highest mountain on Earth|mount everest", u"Which city has the Gateway Arch|st. louis",
    u"What is the capital of the USA|washington, d.c.",
};

INSTANTIATE_TEST_SUITE_P(
    Bots, CapturedGames,
    ::testing::Values(CapturedGame{"triviatcl", "triviatcl.txt", TriviaTclPairs},
                      CapturedGame{"triviatcl_formatting_removed", "triviatcl.txt", TriviaTclPairs, false},
                      CapturedGame{"moxquizz", "moxquizz.txt", MoxQuizzPairs},
                      CapturedGame{"moxquizz_formatting_removed", "moxquizz.txt", MoxQuizzPairs, false},
                      CapturedGame{"triviatime", "triviatime.txt", TriviaTimePairs},
                      CapturedGame{"triviatime_formatting_removed", "triviatime.txt", TriviaTimePairs, false},
                      CapturedGame{"bogustrivia", "bogustrivia.txt", BogusTriviaPairs},
                      CapturedGame{"bogustrivia_formatting_removed", "bogustrivia.txt", BogusTriviaPairs, false}),
    CaseName{});

}  // namespace
}  // namespace quizzle::testing
