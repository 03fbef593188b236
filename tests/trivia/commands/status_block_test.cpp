/*
 * Checks the block of lines that a menu entry prints: its exact text and colours in several
 * states, which menu names bring it up, and what is left when the bot refuses a line partway.
 * ExpectedBlock builds the full text and ListOf an answer list of a given size, while a new
 * RecordingBot for each case collects the printed lines for comparison.
 */
#include "trivia/commands/status_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/utf16.h"
#include "support/recording_bot.h"
#include "trivia/answers/answer_list.h"
#include "trivia/timing/timing.h"

namespace quizzle {
namespace {

using testing::ChatLine;
using testing::RecordingBot;

// Red sits in the lowest byte: 255 is 0x0000FF, green is 0x00FF00, and yellow is their sum, 255 +
// 65280 = 65535; white fills all three bytes.
constexpr std::int32_t Red = 255, Green = 65280, Yellow = 65535, White = 16777215;

std::u16string Hyphens(std::size_t count) { return std::u16string(count, u'-'); }

// The block as it must read, hyphens counted out, with the five lines that show the state.
std::vector<ChatLine> ExpectedBlock(const std::u16string& status, const std::u16string& known, const std::u16string& a,
                                    const std::u16string& b, const std::u16string& c) {
  return {
      {Red, Hyphens(22) + u"Quizzle Plugin " + Hyphens(24)},
      {White, Hyphens(27) + u" By Corwen " + Hyphens(32)},
      {Green, u"Commands"},
      {Yellow, u"To start the quizzle type /loadanswer filename.dat"},
      {Yellow, u"To stop the quizzle type /stopanswer"},
      {Yellow, u"To change the timings /times A1 A2 B1 B2 C1 C2"},
      {Red, Hyphens(70)},
      {Green, u"Information"},
      {Yellow, u"The bot auto loads custom.dat always, and will save"},
      {Yellow, u"questions that are not know to it in custom.dat and will"},
      {Yellow, u"then reply to them the next time it sees them."},
      {Yellow, u""},
      {Yellow, u"Timings must be numbers each seperated by a space like"},
      {Yellow, u"/times 160 180 3 6 61 91"},
      {Red, Hyphens(70)},
      {Green, u"Stats"},
      {Yellow, u"Current Status: " + status},
      {Yellow, u"Current Known Questions: " + known},
      {Red, Hyphens(70)},
      {Green, u"Timings"},
      {Yellow, u"Forumla:"},
      {Yellow, u""},
      {Yellow, u"Ans * Ran(A1, A2)"},
      {Yellow, u"+"},
      {Yellow, u"Message - Ran(0, (Message / Ran(B1, B2))"},
      {Yellow, u"*"},
      {Yellow, u"Ran(C1, C2)"},
      {Yellow, u""},
      {Yellow, u"Ran() = Random number between (X,Y)"},
      {Yellow, u"Message = Length of the question"},
      {Yellow, u"Ans = Length of the answer"},
      {Yellow, u""},
      {Yellow, a},
      {Yellow, b},
      {Yellow, c},
      {Red, Hyphens(70)},
  };
}

AnswerList ListOf(int entries) {
  AnswerList list;
  // The reset leaves one empty entry, which the first append fills. ListOf(0) therefore still
  // holds that empty entry, and the block must show it as 0 known questions.
  list.ResetList();
  for (int i = 0; i < entries; ++i) list.AppendEntry(u"q" + platform::FromUtf8(std::to_string(i)) + u"|a");
  return list;
}

TEST(StatusBlock, ShowsTheStateInItsThirtySixLines) {
  // Neither reset nor filled, in contrast to ListOf(0); both must count as 0 known questions.
  AnswerList erased;
  const struct {
    const char* state;
    AnswerList answers;
    bool loaded;
    TimingValues timing;
    std::vector<ChatLine> expected;
  } cases[] = {
      {"after start-up",
       ListOf(0),
       false,
       {},
       ExpectedBlock(u"Disabled", u"0", u"A1: 0 A2: 0", u"B1: 0 B2: 0", u"C1: 0 C2: 0")},
      {"erased",
       erased,
       false,
       {160, 185, 4, 7, 63, 80},
       ExpectedBlock(u"Disabled", u"0", u"A1: 160 A2: 185", u"B1: 4 B2: 7", u"C1: 63 C2: 80")},
      {"one entry",
       ListOf(1),
       true,
       {-5, 0, -32768, 32767, 1, -1},
       ExpectedBlock(u"Enabled", u"1", u"A1: -5 A2: 0", u"B1: -32768 B2: 32767", u"C1: 1 C2: -1")},
      {"250 entries",
       ListOf(250),
       true,
       {},
       ExpectedBlock(u"Enabled", u"250", u"A1: 0 A2: 0", u"B1: 0 B2: 0", u"C1: 0 C2: 0")},
  };
  for (const auto& c : cases) {
    RecordingBot bot;
    ShowStatusBlockFor(u"Quizzle", c.loaded, c.answers, c.timing, bot);
    EXPECT_EQ(bot.printed, c.expected) << c.state;
  }
}

TEST(StatusBlock, AnswersOnlyToItsOwnMenuEntry) {
  // Case is ignored but a trailing blank is not, and a name that does not match prints nothing at
  // all rather than failing.
  const struct {
    std::u16string_view name;
    std::size_t lines;
  } cases[] = {{u"Quizzle", 36}, {u"QUIZZLE", 36}, {u"quizzle", 36}, {u"Quizzle ", 0}, {u"", 0}, {u"Other", 0}};
  const AnswerList answers = ListOf(3);
  for (const auto& c : cases) {
    RecordingBot bot;
    ShowStatusBlockFor(c.name, false, answers, {}, bot);
    EXPECT_EQ(bot.printed.size(), c.lines) << "menu name \"" << platform::ToUtf8(c.name) << "\"";
  }
}

TEST(StatusBlock, ARefusedLineEndsTheBlockWithTheLinesBeforeItPrinted) {
  const auto expected = ExpectedBlock(u"Disabled", u"0", u"A1: 0 A2: 0", u"B1: 0 B2: 0", u"C1: 0 C2: 0");
  // The first line, the status line and the last one. Lines count from 1, so a refusal at 17 must
  // leave the 16 before it, and one at 1 leaves none.
  for (const std::size_t refused : {1u, 17u, 36u}) {
    RecordingBot bot;
    bot.refuseFromLine = refused;
    EXPECT_THROW(ShowStatusBlockFor(u"quizzle", false, ListOf(0), {}, bot), Failure) << "line " << refused;
    EXPECT_EQ(bot.printed, std::vector<ChatLine>(expected.begin(), expected.begin() + (refused - 1)))
        << "refused at line " << refused;
  }
}

}  // namespace
}  // namespace quizzle
