/*
 * Shows a help and status screen in the chat window when the menu entry asks for it. StatusLines
 * builds the whole block first, mixing fixed text with the loaded flag, the question count and the
 * six timings as they are at that moment. ShowStatusBlockFor then passes the lines to the bot in
 * order, one addchat call each. The list and the timings are only read.
 */
#include "trivia/commands/status_block.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/lower_case.h"
#include "platform/number_text.h"
#include "trivia/answers/answer_list.h"
#include "trivia/bot_object.h"
#include "trivia/colours.h"
#include "trivia/timing/timing.h"

namespace quizzle {
namespace {

std::u16string StatusText(bool flag) { return flag ? u"Enabled" : u"Disabled"; }

// The text is an owned string, not a view, because some lines are joined from numbers at run time
// and must outlive the expression that built them.
struct StatusLine {
  std::int32_t colour;
  std::u16string text;
};

// The placeholder of a reset list is no question.
std::int64_t KnownQuestions(const AnswerList& answers) {
  // The size test comes first so that Entry(0) is not read from an empty list. Only the first
  // entry is looked at: when it is empty the result is 0, otherwise every entry counts, so three
  // entries after a normal load give 3.
  if (answers.EntryCount() == 0 || answers.Entry(0).empty()) return 0;
  return static_cast<std::int64_t>(answers.EntryCount());
}

// The labels bring their own spacing: u"A1: ", 160, u" A2: " and 180 give "A1: 160 A2: 180".
std::u16string Pair(std::u16string_view first, std::int16_t a, std::u16string_view second, std::int16_t b) {
  return std::u16string(first) + platform::NumberText(a) + std::u16string(second) + platform::NumberText(b);
}

// The order of this list is the order on screen, and entries with empty text are sent as lines
// too.
std::vector<StatusLine> StatusLines(bool isLoaded, const AnswerList& answers, const TimingValues& timing) {
  using colour::Green, colour::Red, colour::White, colour::Yellow;
  // A view does not convert to a string implicitly, so each use below wraps it in std::u16string.
  constexpr std::u16string_view Rule = u"----------------------------------------------------------------------";
  // The block is the system's own text, letter for letter, misspellings included.
  return {
      {Red, u"----------------------Quizzle Plugin ------------------------"},
      {White, u"--------------------------- By Corwen --------------------------------"},
      {Green, u"Commands"},
      {Yellow, u"To start the quizzle type /loadanswer filename.dat"},
      {Yellow, u"To stop the quizzle type /stopanswer"},
      {Yellow, u"To change the timings /times A1 A2 B1 B2 C1 C2"},
      {Red, std::u16string(Rule)},
      {Green, u"Information"},
      {Yellow, u"The bot auto loads custom.dat always, and will save"},
      {Yellow, u"questions that are not know to it in custom.dat and will"},  // "not know": verbatim
      {Yellow, u"then reply to them the next time it sees them."},
      {Yellow, u""},
      {Yellow, u"Timings must be numbers each seperated by a space like"},  // "seperated": verbatim
      {Yellow, u"/times 160 180 3 6 61 91"},
      {Red, std::u16string(Rule)},
      {Green, u"Stats"},
      {Yellow, u"Current Status: " + StatusText(isLoaded)},
      {Yellow, u"Current Known Questions: " + platform::NumberText(KnownQuestions(answers))},
      {Red, std::u16string(Rule)},
      {Green, u"Timings"},
      {Yellow, u"Forumla:"},  // "Forumla": verbatim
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
      {Yellow, Pair(u"A1: ", timing.A1, u" A2: ", timing.A2)},
      {Yellow, Pair(u"B1: ", timing.B1, u" B2: ", timing.B2)},
      {Yellow, Pair(u"C1: ", timing.C1, u" C2: ", timing.C2)},
      {Red, std::u16string(Rule)},
  };
}

}  // namespace

void ShowStatusBlockFor(std::u16string_view menuEntry, bool isLoaded, const AnswerList& answers,
                        const TimingValues& timing, BotObject& bot) {
  // The whole entry must match apart from case: "QUIZZLE" shows the block, while "Quizzle " with a
  // trailing space does nothing.
  if (!platform::EqualsIgnoringCase(menuEntry, u"Quizzle")) return;
  // A Failure thrown by addchat is not caught here: it ends the loop and reaches the caller, with
  // the earlier lines already printed.
  for (const StatusLine& line : StatusLines(isLoaded, answers, timing)) bot.addchat(line.colour, line.text);
}

}  // namespace quizzle
