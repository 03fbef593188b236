// trivia.tcl's lines as the bot sent them: 1.2.0 on Debian's eggdrop (tgusebold on, default
// colours), and 1.3's forms, which differ only where its source says so.
#include "dialect_table.h"

namespace quizzle::testing {
namespace {

using Kind = BotLine::Kind;

// Two things outside the line steer this dialect, and a row can set both: afterHeader lets a plain
// line be a question, and notes holds the hint kept from the sender's earlier lines. Both come
// last in DialectCase, so a row that sets them has to spell out the values before them, as
// hint_after_header does with Kind::Other and an empty text. That row also fixes which sign goes
// first: a line that starts with "Hint:" stays Other even right after a header, or the masked
// answer would be taken for the question.
class TriviaTclLines : public DialectTable {};

// Once formatting is removed, a stop is what divides the answer from the phrase after it, and
// answers have stops of their own. A kept hint can settle the end by its length and fixed
// characters: "S@. @@@@@" has nine, with S first, a stop third and a blank fourth, which fits "ST.
// LOUIS" and leaves "Better luck. Next!" out. Against "PARIS. Here comes the next one..." the hint
// "@@. @@@@@" fails at the third character, R, and the row still expects "PARIS". With no hint and
// an unfamiliar phrase, own_phrases_without_hint must be Other, not a guess such as "ST".
TEST_P(TriviaTclLines, ReadAsTheBotMeansThem) { ExpectRead(TriviaTcl, GetParam()); }

// These rows give no notes, so the end of the answer has to come from the words after it. "The
// answer was WASHINGTON, D.C.. Here comes the next one..." has two stops in a row, the first the
// answer's and the second the sentence's; cutting at the first stop of all would give "WASHINGTON,
// D", and "ST" for "ST. LOUIS". The "=====" frame alone makes no header, since score_table_reset
// has it too, and "(Hint 1/2)" turns a question header into a HintHeader. In "041.512" the colour
// code takes two digits, 04, and the time is 1.512.
INSTANTIATE_TEST_SUITE_P(
    Captured, TriviaTclLines,
    ::testing::Values(DialectCase{"new_question_header",
                                  u"\x02\x03"
                                  u"04===== Question 3/6  =====",
                                  Kind::NewQuestionHeader},
                      DialectCase{"hint_header",
                                  u"\x02\x03"
                                  u"04===== Question 3/6 (Hint 1/2) =====",
                                  Kind::HintHeader},
                      DialectCase{"question_after_header",
                                  u"\x02\x03"
                                  u"12WHICH IS THE HIGHEST MOUNTAIN ON EARTH?",
                                  Kind::Question, u"WHICH IS THE HIGHEST MOUNTAIN ON EARTH?", true},
                      DialectCase{"question_without_header", u"\x02\x03"
                                                             u"12WHICH IS THE HIGHEST MOUNTAIN ON EARTH?"},
                      DialectCase{"hint", u"\x02\x03"
                                          u"03Hint: W@@@@@@@@@, D.@."},
                      // 1.3 shows the question with the first hint only, so a hint header is followed by the hint.
                      DialectCase{"hint_after_header",
                                  u"\x02\x03"
                                  u"03Hint: M@@@@ E@@@@@@",
                                  Kind::Other, u"", true},
                      DialectCase{"time_out",
                                  u"\x02\x03"
                                  u"10\x03"
                                  u"10Nobody got it right. The answer was \x03"
                                  u"04MOUNT EVEREST\x03"
                                  u"10. Here comes the next one...",
                                  Kind::Reveal, u"MOUNT EVEREST"},
                      DialectCase{"time_out_answer_with_comma_and_stops",
                                  u"\x02\x03"
                                  u"10\x03"
                                  u"10You're not going to score any points this way! The answer was \x03"
                                  u"04WASHINGTON, D.C.\x03"
                                  u"10. Here comes the next one...",
                                  Kind::Reveal, u"WASHINGTON, D.C."},
                      DialectCase{"time_out_other_phrases",
                                  u"\x02\x03"
                                  u"10\x03"
                                  u"10Hello? Anybody home? The answer was \x03"
                                  u"04WASHINGTON, D.C.\x03"
                                  u"10. Let's see if you can get the next one...",
                                  Kind::Reveal, u"WASHINGTON, D.C."},
                      DialectCase{"winner_congratulations",
                                  u"\x02\x03"
                                  u"06Congratulations \x03"
                                  u"04Watcher\x03"
                                  u"06! The answer was \x03"
                                  u"04EIGHT\x03"
                                  u"06. You got it in \x03"
                                  u"041.512\x03"
                                  u"06 seconds.",
                                  Kind::Reveal, u"EIGHT"},
                      DialectCase{"winner_answer_with_stop",
                                  u"\x02\x03"
                                  u"06Show 'em how it's done \x03"
                                  u"04Watcher\x03"
                                  u"06! The answer was \x03"
                                  u"04ST. LOUIS\x03"
                                  u"06. You got it in \x03"
                                  u"041.504\x03"
                                  u"06 seconds.",
                                  Kind::Reveal, u"ST. LOUIS"},
                      DialectCase{"winner_that_is_the_way",
                                  u"\x02\x03"
                                  u"06That's the way \x03"
                                  u"04Watcher\x03"
                                  u"06! The answer was \x03"
                                  u"04PARIS\x03"
                                  u"06. You got it in \x03"
                                  u"041.504\x03"
                                  u"06 seconds.",
                                  Kind::Reveal, u"PARIS"},
                      DialectCase{"winner_way_to_go",
                                  u"\x02\x03"
                                  u"06Way to go \x03"
                                  u"04Watcher\x03"
                                  u"06! The answer was \x03"
                                  u"04THE BEATLES\x03"
                                  u"06. You got it in \x03"
                                  u"041.502\x03"
                                  u"06 seconds.",
                                  Kind::Reveal, u"THE BEATLES"},
                      DialectCase{"scores", u"\x02\x03"
                                            u"06The scores: \x03"
                                            u"04Watcher 12"},
                      DialectCase{"streak", u"\x02\x03"
                                            u"12\x03"
                                            u"04Watcher\x03"
                                            u"12 is on a winning streak! \x03"
                                            u"043 \x03"
                                            u"12in a row so far!"},
                      DialectCase{"streak_over", u"\x02\x03"
                                                 u"12So much for \x03"
                                                 u"04Watcher's\x03"
                                                 u"12 winning streak."},
                      DialectCase{"game_started", u"\x02\x03"
                                                  u"03Trivia game started by Watcher!"},
                      DialectCase{"score_table_reset", u"\x02\x03"
                                                       u"04===== Score table reset by Watcher! ====="}),
    CaseName{});

// The hint kept from earlier lines places the answer's end whatever phrase follows it.
INSTANTIATE_TEST_SUITE_P(AfterHint, TriviaTclLines,
                         ::testing::Values(DialectCase{"winner",
                                                       u"\x02\x03"
                                                       u"06Nice going \x03"
                                                       u"04Watcher\x03"
                                                       u"06! The answer was \x03"
                                                       u"04ST. LOUIS\x03"
                                                       u"06. You got it in \x03"
                                                       u"041.504\x03"
                                                       u"06 seconds.",
                                                       Kind::Reveal, u"ST. LOUIS", false, u"@@. @@@@@"},
                                           DialectCase{"time_out",
                                                       u"\x02\x03"
                                                       u"10\x03"
                                                       u"10Are these too tough for you? The answer was \x03"
                                                       u"04WASHINGTON, D.C.\x03"
                                                       u"10. Let's see if you can get the next one...",
                                                       Kind::Reveal, u"WASHINGTON, D.C.", false, u"W@@@@N@@@@, D.C."},
                                           DialectCase{"own_phrases",
                                                       u"\x03"
                                                       u"10Too slow. The answer was \x03"
                                                       u"04ST. LOUIS\x03"
                                                       u"10. Better luck. Next!",
                                                       Kind::Reveal, u"ST. LOUIS", false, u"S@. @@@@@"},
                                           DialectCase{"own_phrases_without_hint", u"\x03"
                                                                                   u"10Too slow. The answer was \x03"
                                                                                   u"04ST. LOUIS\x03"
                                                                                   u"10. Better luck. Next!"},
                                           DialectCase{"hint_of_another_answer",
                                                       u"\x03"
                                                       u"10Too slow. The answer was \x03"
                                                       u"04PARIS\x03"
                                                       u"10. Here comes the next one...",
                                                       Kind::Reveal, u"PARIS", false, u"@@. @@@@@"}),
                         CaseName{});

// Lines built from 1.3's source: answers as stored, and the sentences it may add after them.
INSTANTIATE_TEST_SUITE_P(
    Version13, TriviaTclLines,
    ::testing::Values(DialectCase{"question_as_stored",
                                  u"\x03"
                                  u"12Which is the highest mountain on Earth?",
                                  Kind::Question, u"Which is the highest mountain on Earth?", true},
                      DialectCase{"winner_without_time",
                                  u"\x03"
                                  u"06Well done \x03"
                                  u"04Watcher\x03"
                                  u"06! The answer was \x03"
                                  u"04St. Louis\x03"
                                  u"06.",
                                  Kind::Reveal, u"St. Louis", false, u"S@. L@@@@"},
                      DialectCase{"winner_without_time_or_hint",
                                  u"\x03"
                                  u"06Well done \x03"
                                  u"04Watcher\x03"
                                  u"06! The answer was \x03"
                                  u"04Paris\x03"
                                  u"06.",
                                  Kind::Reveal, u"Paris"},
                      DialectCase{"winner_moved_up",
                                  u"\x03"
                                  u"06Well done \x03"
                                  u"04Watcher\x03"
                                  u"06! The answer was \x03"
                                  u"04St. Louis\x03"
                                  u"06. You are now in first place!",
                                  Kind::Reveal, u"St. Louis"},
                      DialectCase{"winner_time_and_rank",
                                  u"\x03"
                                  u"06Nice going \x03"
                                  u"04Watcher\x03"
                                  u"06! The answer was \x03"
                                  u"04St. Louis\x03"
                                  u"06. You got it in \x03"
                                  u"042.1\x03"
                                  u"06 seconds. You've moved up in rank!",
                                  Kind::Reveal, u"St. Louis"},
                      DialectCase{"time_out_stops_the_game",
                                  u"\x03"
                                  u"10\x03"
                                  u"10Am I alone here or what? The answer was \x03"
                                  u"04J. R. R. Tolkien\x03"
                                  u"10. That's 5 questions gone by unanswered! The game is now automatically disabled. "
                                  u"To start the game again, type !start",
                                  Kind::Reveal, u"J. R. R. Tolkien"},
                      DialectCase{"time_out_without_answer", u"\x03"
                                                             u"10\x03"
                                                             u"10Nobody got it right. Here comes the next one..."}),
    CaseName{});

}  // namespace
}  // namespace quizzle::testing
