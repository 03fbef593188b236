// BogusTrivia's lines as the bot sent them: 2.06.4.7 on Debian's eggdrop, colour theme 7.
#include "dialect_table.h"

namespace quizzle::testing {
namespace {

using Kind = BotLine::Kind;

// Adds nothing to DialectTable but a suite name of its own. GoogleTest keys parameterised tests by
// fixture name and refuses a program that gives one suite name two different fixture classes, so
// the test and both tables below must name this class. Deriving from DialectTable also opens its
// protected ExpectRead to the test body. A row that stops after its line expects the defaults of
// DialectCase, Kind::Other and an empty text; that is how the hint, streak, top ten and loading
// rows say that the line must be neither a question nor a reveal.
class BogusTriviaLines : public DialectTable {};

// Each row is read on its own, with a fresh copy of its notes, so rows can be added or moved
// without touching one another. The text is compared blank for blank: in the kaos row the blank
// before the two colour marks and the one after them both stay, hence the double blank in "light ?
// Question Value". Its " ?" stays too, because the points follow it, while the unscramble row
// loses the one at its end. Both must come out as UnplayableQuestion, a kind that also fails the
// row if another dialect gives it.
TEST_P(BogusTriviaLines, ReadAsTheBotMeansThem) { ExpectRead(BogusTrivia, GetParam()); }

// The literals are cut after \x03 where a digit follows, since a hex escape takes in as many hex
// digits as it finds: "\x0300" would be the single character U+0300. Without its colours the first
// row is " .0000. Geography: What is the capital of France ? ", and the text loses the number, the
// outer blanks and the " ?". The number marks a question: question_shown_again below has the same
// colours and wording as the row "question" but no number, and must be Other. Answers stand
// between "->" and "<-", so "st. louis" keeps its stop, and the one or two blanks on each side are
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Captured, BogusTriviaLines,
    ::testing::Values(DialectCase{"question_with_category",
                                  u"\x03"
                                  u"00,10 .0000. Geography: What is the capital of France ? \x03",
                                  Kind::Question, u"Geography: What is the capital of France"},
                      DialectCase{"question",
                                  u"\x03"
                                  u"00,10 .0004. What is the capital of the USA ? \x03",
                                  Kind::Question, u"What is the capital of the USA"},
                      DialectCase{"first_hint", u"\x03"
                                                u"00,10 1st Hint: **. ***** \x03 \x03 Question Value :\x03"
                                                u"10 7800 Points"},
                      DialectCase{"later_hint", u"\x03"
                                                u"00,10 2nd Hint: was*******, *.*. \x03 \x03 12 secs &\x03"
                                                u"10 3400 Points \x03Remaining"},
                      DialectCase{"time_out",
                                  u"\x03 Times up! \x03"
                                  u"10 The answer was -> \x03 mount everest \x03"
                                  u"10 <-",
                                  Kind::Reveal, u"mount everest"},
                      DialectCase{"time_out_answer_with_comma_and_stops",
                                  u"\x03 Times up! \x03"
                                  u"10 The answer was -> \x03 washington, d.c. \x03"
                                  u"10 <-",
                                  Kind::Reveal, u"washington, d.c."},
                      DialectCase{"winner",
                                  u"\x03"
                                  u"10 YES,\x03 Watcher \x03"
                                  u"10got the answer ->\x03 paris \x03"
                                  u"10<- in\x03 1.504 \x03"
                                  u"10seconds, and gets\x03 6100 \x03"
                                  u"10points",
                                  Kind::Reveal, u"paris"},
                      DialectCase{"winner_answer_with_stop",
                                  u"\x03"
                                  u"10 YES,\x03 Watcher \x03"
                                  u"10got the answer ->\x03 st. louis \x03"
                                  u"10<- in\x03 1.503 \x03"
                                  u"10seconds, and gets\x03 7800 \x03"
                                  u"10points",
                                  Kind::Reveal, u"st. louis"},
                      DialectCase{"streak", u"\x03 Watcher \x03"
                                            u"10has won\x03 2 \x03"
                                            u"10in a row! Total Points TODAY:\x03 12300 \x03"
                                            u"10 this WEEK:\x03 12300 \x03"
                                            u"10 & this MONTH:\x03 12300"},
                      DialectCase{"top_ten", u"\x03"
                                             u"00,10 This WEEKS Top 10 - \x03"
                                             u"08,10 \x02#1:\x02 \x03"
                                             u"00,10 Watcher 20100"},
                      DialectCase{"loading", u"BogusTrivia by SpiKe^^ Loading..."}),
    CaseName{});

// Lines built from 2.06's source: KAOS and unscramble questions, a question shown again on request.
INSTANTIATE_TEST_SUITE_P(
    FromSource, BogusTriviaLines,
    ::testing::Values(DialectCase{"kaos",
                                  u"\x03"
                                  u"00,10 .K001. KAOS: Primary colours of light ? \x03\x03 Question Value :\x03"
                                  u"10 1500 Points ",
                                  Kind::UnplayableQuestion,
                                  u"KAOS: Primary colours of light ?  Question Value : 1500 Points"},
                      DialectCase{"unscramble",
                                  u"\x03"
                                  u"00,10 .0005. UnScramble this Word: a n a b n a ? \x03",
                                  Kind::UnplayableQuestion, u"UnScramble this Word: a n a b n a"},
                      DialectCase{"question_shown_again", u"\x03"
                                                          u"00,10 What is the capital of the USA ? \x03"},
                      DialectCase{"kaos_answer", u"\x03"
                                                 u"10 Watcher gets 500 points for: \x03"
                                                 u"12 red "},
                      DialectCase{"kaos_time_out", u"\x03"
                                                   u"10 Times up! \x03"
                                                   u"12 No one got \x03"
                                                   u"04 [green] [blue] "}),
    CaseName{});

}  // namespace
}  // namespace quizzle::testing
