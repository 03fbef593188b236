// The web page's form: which *quizzle lines a posted form types, and which forms are refused whole.
#include <gtest/gtest.h>

#include "bouncer/web_form.h"

namespace quizzle::bouncer {
namespace {

using Lines = std::vector<std::string>;

// The state the page was filled from, which each case alters. #other has no answer file here, so
// giving it one counts as a change.
const FormValues Now{"#trivia #other", {{"#trivia", "Sample.dat"}}, {"160", "185", "4", "7", "63", "80"}, "TriviaBot"};

// The form is compared with Now field by field, and a changed timing or bot list is typed once per
// channel.
TEST(WebFormTest, TypesOnlyWhatChangedAsTheCommandsTakeIt) {
  struct Case {
    const char* what;
    FormValues sent;
    Lines lines;
  };
  // Blanks around single timings are dropped: " 2" and "3 " come out as 2 and 3.
  FormValues times = Now;
  times.timings = {"1", " 2", "3 ", "4", "5", "6"};
  FormValues anyone = Now;
  anyone.bots = " ";
  // "#TRIVIA" has to find #trivia's entry despite its case. Outer blanks go, but the one inside
  // "My Quiz.dat" stays.
  FormValues files = Now;
  files.answerFiles = {{"#TRIVIA", ""}, {"#other", " My Quiz.dat "}};
  // #trivia is left out of the new list, so no line is addressed to it, though its answer file was
  // set before.
  FormValues channels = Now;
  channels.channels = " #other  #new ";
  channels.answerFiles = {{"#other", "Sample.dat"}};
  channels.bots = "TriviaBot,Host";
  const Case cases[] = {
      {"unchanged (case and blanks aside)",
       [] {
         // Only case and spacing differ from Now, so no line may result.
         FormValues same = Now;
         same.channels = "#TRIVIA  #Other";
         return same;
       }(),
       {}},
      {"timings: typed in every channel", times, {"#trivia /times 1 2 3 4 5 6", "#other /times 1 2 3 4 5 6"}},
      {"no trusted bot: anyone", anyone, {"#trivia /triviabot", "#other /triviabot"}},
      {"answer files: a field emptied stops", files, {"#trivia /stopanswer", "#other /loadanswer My Quiz.dat"}},
      // The channels first, then the new list's lines; #new had no field, so it keeps its memory.
      {"channels",
       channels,
       {"channels #other #new", "#other /loadanswer Sample.dat", "#other /triviabot TriviaBot,Host",
        "#new /triviabot TriviaBot,Host"}},
  };
  for (const Case& c : cases) {
    const FormLines form = LinesForForm(Now, c.sent);
    EXPECT_EQ(form.refusal, "") << c.what;
    EXPECT_EQ(form.lines, c.lines) << c.what;
  }
}

// A refusal comes with no lines at all, so the valid fields of a refused form are not carried out
// either.
TEST(WebFormTest, RefusesAWholeFormThatCannotBeTypedAsIs) {
  struct Case {
    FormValues sent;
    const char* refusal;
  };
  // Changes one field of a copy of Now, so the refusal can only come from that field.
  auto with = [](auto change) {
    FormValues sent = Now;
    change(sent);
    return sent;
  };
  // The tab after "6" is refused as a control character, although plain blanks around a timing are
  // accepted.
  const Case cases[] = {
      // A line break would make a second command of the rest.
      {with([](FormValues& f) { f.bots = "X\r\n/stopanswer"; }),
       "The trusted bots may not hold a line break or other control character"},
      {with([](FormValues& f) { f.answerFiles["#other"] = "a\nb"; }),
       "The answer file of #other may not hold a line break or other control character"},
      {with([](FormValues& f) { f.timings[5] = "6\t"; }),
       "The timings may not hold a line break or other control character"},
      {with([](FormValues& f) { f.channels = "#trivia Quizzle.so"; }),
       "\"Quizzle.so\" is no channel name (#, &, + or !)"},
      {with([](FormValues& f) { f.channels = " "; }), "Quizzle needs a channel to play in"},
      {with([](FormValues& f) { f.timings[2] = ""; }), "All six timings are needed"},
  };
  for (const Case& c : cases) {
    const FormLines form = LinesForForm(Now, c.sent);
    EXPECT_EQ(form.refusal, c.refusal);
    EXPECT_EQ(form.lines, Lines{}) << c.refusal;
  }
}

}  // namespace
}  // namespace quizzle::bouncer
