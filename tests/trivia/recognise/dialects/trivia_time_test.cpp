// TriviaTime's lines as the bot sent them: the Limnoria plug-in on Debian's limnoria.
#include "dialect_table.h"

namespace quizzle::testing {
namespace {

using Kind = BotLine::Kind;

// Adds nothing to DialectTable; its own name gives googletest a separate suite, so the captured
// rows and the row built from source can both be attached to the one TEST_P below.
class TriviaTimeLines : public DialectTable {};

// Runs once for each row of both instantiations, handing the row to ExpectRead together with the
// TriviaTime dialect. Another line from the bot therefore needs only another row, with a name not
// yet used in its group.
TEST_P(TriviaTimeLines, ReadAsTheBotMeansThem) { ExpectRead(TriviaTime, GetParam()); }

// Literals are split where a digit follows \x02 or \x03, because a hex escape takes in every hex
// digit after it: \x0303 unsplit would be one character, not \x03 and the text 03. Expected
// questions start after the number, control codes and colour digits, so "1: \x02\x03"
// "03Geography: What" is read as "Geography: What". An expected answer is the text between its two
// \x02, so "Washington, D.C." keeps its comma and stops. Rows that end after the bot's line leave
// the rest to DialectCase's defaults, even "Time's up! No one got", which opens like a reveal.
INSTANTIATE_TEST_SUITE_P(
    Captured, TriviaTimeLines,
    ::testing::Values(
        DialectCase{"question_with_category",
                    u"1: \x02\x03"
                    u"03Geography: What is the capital of France?",
                    Kind::Question, u"Geography: What is the capital of France?"},
        DialectCase{"question",
                    u"7: \x02\x03"
                    u"03What is the capital of the USA?",
                    Kind::Question, u"What is the capital of the USA?"},
        DialectCase{"kaos",
                    u"5: \x02\x03"
                    u"03KAOS: Primary colours of light? 3 possible answers",
                    Kind::UnplayableQuestion, u"KAOS: Primary colours of light? 3 possible answers"},
        DialectCase{"unscramble",
                    u"3: \x02\x03"
                    u"03Unscramble the letters: n a n b a a?",
                    Kind::UnplayableQuestion, u"Unscramble the letters: n a n b a a?"},
        DialectCase{"hint", u"Hint 2: \x02\x03"
                            u"12Was*******, *.*."},
        DialectCase{"kaos_hint", u"Hint 1: \x02\x03"
                                 u"12[***] [*****] [****]"},
        DialectCase{"time_out", u"Time's up! The answer was \x02Mount Everest\x02.", Kind::Reveal, u"Mount Everest"},
        DialectCase{"time_out_answer_with_comma_and_stops", u"Time's up! The answer was \x02Washington, D.C.\x02.",
                    Kind::Reveal, u"Washington, D.C."},
        DialectCase{"winner",
                    u"YES, \x02owner\x02 got the correct answer, \x02Paris\x02, in \x02"
                    u"2.3472\x02 seconds for \x02"
                    u"10(+0)\x02 points!",
                    Kind::Reveal, u"Paris"},
        DialectCase{"winner_answer_with_stop",
                    u"YES, \x02owner\x02 got the correct answer, \x02St. Louis\x02, in \x02"
                    u"1.5042\x02 seconds for \x02"
                    u"10(+2)\x02 points!",
                    Kind::Reveal, u"St. Louis"},
        DialectCase{"streak", u"\x02owner\x02 has won \x02"
                              u"3\x02 in a row! Total Points TODAY: \x02"
                              u"45\x02 this WEEK: \x02"
                              u"45\x02 this MONTH: \x02"
                              u"45\x02 this YEAR: \x02"
                              u"45\x02 & ALL TIME: \x02"
                              u"45\x02"},
        DialectCase{"kaos_answer", u"\x02owner\x02 gets \x02"
                                   u"11\x02 points for: \x02red\x02"},
        DialectCase{"kaos_time_out", u"Time's up! No one got \x02[green] [blue]\x02"},
        DialectCase{"kaos_summary", u"Correctly Answered: \x02"
                                    u"1\x02 of \x02"
                                    u"3\x02 Total Awarded: \x02"
                                    u"11\x02 Points to \x02"
                                    u"1\x02 Players"},
        DialectCase{"reply_to_a_player", u"Watcher: Successfully added 7 questions, skipped 0"},
        DialectCase{"new_round", u"All of the questions have been asked, shuffling and starting over"}),
    CaseName{});

// A winner's answer holding ", in " itself, built from the plug-in's source.
INSTANTIATE_TEST_SUITE_P(FromSource, TriviaTimeLines,
                         ::testing::Values(DialectCase{
                             "winner_answer_with_comma_in",
                             u"YES, \x02Watcher\x02 got the correct answer, \x02Sleeping, in a bed\x02, in \x02"
                             u"3.0001\x02 seconds for \x02"
                             u"10(+0)\x02 points!",
                             Kind::Reveal, u"Sleeping, in a bed"}),
                         CaseName{});

}  // namespace
}  // namespace quizzle::testing
