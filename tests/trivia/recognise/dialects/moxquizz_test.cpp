// MoxQuizz's lines as the bot sent them: 0.8.1 on Debian's eggdrop with colours on.
#include "dialect_table.h"

namespace quizzle::testing {
namespace {

using Kind = BotLine::Kind;

// MoxQuizz says a question over two lines, a header and then the text, while the table reads one
// line at a time. A row for the text therefore sets afterHeader, the last value in it, to true
// where the header is taken to have just gone by. The flag decides the result: question and
// question_without_header hold the same characters, and are a Question with it and Other without
// it. Leaving it out of a new question row makes that row fail. Header rows expect an empty text,
// as the kind is what they tell.
class MoxQuizzLines : public DialectTable {};

// ExpectRead asks the other dialects with afterHeader false and empty notes whatever the row
// holds, so the flag of a question row counts for MoxQuizz alone. A Reveal from another dialect
// passes, but a header kind, Question or UnplayableQuestion fails the row. A dialect added to
// BotDialects() is thus tried against these lines too, and may fail here although nothing in this
// table changed. The checks are EXPECT, not ASSERT, so one run reports a wrong kind, a wrong text
// and each dialect that claims the line.
TEST_P(MoxQuizzLines, ReadAsTheBotMeansThem) { ExpectRead(MoxQuizz, GetParam()); }

// A hint can look just like a question: "George W..." has the same indent and colours, no masked
// letters, and lacks only the underline, which is gone once formatting is removed. The missing
// header is what keeps it Other, so hint_header must not come out as a question header. The solved
// and time_out lines name no answer; the reveal is the line with "The answer was:" or "The answer
// is:". should_match is Other, or "Washington" could be taken for the answer in place of "George
// Washington". In the scrambled rows below, U+00A0 comes back as a plain blank, so "St. Louis" has
// one spelling wherever the blanks were swapped.
INSTANTIATE_TEST_SUITE_P(
    Captured, MoxQuizzLines,
    ::testing::Values(DialectCase{"header",
                                  u"\x03"
                                  u"06,00{MoxQuizz}\x0f \x02\x03"
                                  u"02,11The question no. 1 is:",
                                  Kind::NewQuestionHeader},
                      DialectCase{"header_with_points",
                                  u"\x03"
                                  u"06,00{MoxQuizz}\x0f \x02\x03"
                                  u"02,11The question no. 2 is worth 3 points:",
                                  Kind::NewQuestionHeader},
                      DialectCase{"question",
                                  u"           \x03"
                                  u"12,00\x1fWhich band recorded Abbey Road?",
                                  Kind::Question, u"Which band recorded Abbey Road?", true},
                      DialectCase{"question_with_category",
                                  u"           \x03"
                                  u"12,00\x1f(Geography) What is the capital of the USA?",
                                  Kind::Question, u"(Geography) What is the capital of the USA?", true},
                      DialectCase{"question_without_header", u"           \x03"
                                                             u"12,00\x1fWhich band recorded Abbey Road?"},
                      DialectCase{"hint_header", u"\x03"
                                                 u"06,00{MoxQuizz}\x0f \x02\x03"
                                                 u"02,11Hint 1:"},
                      DialectCase{"hint", u"           \x03"
                                          u"12,00W\u00b7\u00b7\u00b7\u00b7n\u00b7\u00b7\u00b7\u00b7, D.C."},
                      DialectCase{"hint_of_its_own", u"           \x03"
                                                     u"12,00George W..."},
                      DialectCase{"solved", u"\x03"
                                            u"06,00{MoxQuizz}\x0f \x03"
                                            u"09,01Watcher\x03"
                                            u"02,11 solved after 4 seconds and now has \x03"
                                            u"09,01<3>\x03"
                                            u"02,11 points (+2) on rank 1."},
                      DialectCase{"answer_was",
                                  u"           \x03"
                                  u"02,11The answer was:\x0f \x03"
                                  u"12,00St. Louis",
                                  Kind::Reveal, u"St. Louis"},
                      DialectCase{"time_out", u"\x03"
                                              u"06,00{MoxQuizz}\x0f \x02\x03"
                                              u"02,11Automatically solved after 19 seconds."},
                      DialectCase{"answer_is",
                                  u"           \x03"
                                  u"02,11The answer is:\x0f \x03"
                                  u"12,00Washington, D.C.",
                                  Kind::Reveal, u"Washington, D.C."},
                      DialectCase{"answer_without_marks",
                                  u"           \x03"
                                  u"02,11The answer is:\x0f \x03"
                                  u"12,00George Washington",
                                  Kind::Reveal, u"George Washington"},
                      DialectCase{"should_match", u"           \x03"
                                                  u"02,11And should match:\x0f \x03"
                                                  u"12,00Washington"},
                      DialectCase{"three_in_a_row", u"           \x03"
                                                    u"02,11Three in a row!"}),
    CaseName{});

// Lines built from 0.8's source: the other headers, and blanks scrambled into U+00A0.
INSTANTIATE_TEST_SUITE_P(
    FromSource, MoxQuizzLines,
    ::testing::Values(DialectCase{"header_with_author",
                                  u"\x03"
                                  u"06,00{MoxQuizz}\x0f \x02\x03"
                                  u"02,11The question no. 4 by Ann is worth 2 points:",
                                  Kind::NewQuestionHeader},
                      DialectCase{"header_of_a_user_question",
                                  u"\x03"
                                  u"06,00{MoxQuizz}\x0f \x02\x03"
                                  u"02,11The user question no. 1 is:",
                                  Kind::NewQuestionHeader},
                      DialectCase{"header_with_level",
                                  u"\x03"
                                  u"06,00{MoxQuizz}\x0f \x02\x03"
                                  u"02,11The level hard question no. 9 is:",
                                  Kind::NewQuestionHeader},
                      DialectCase{"scrambled_blanks",
                                  u"\u00a0          \x03"
                                  u"12,00\x1f(Geography)\u00a0What is\u00a0the capital?",
                                  Kind::Question, u"(Geography) What is the capital?", true},
                      DialectCase{"scrambled_header",
                                  u"\x03"
                                  u"06,00{MoxQuizz}\x0f\u00a0\x02\x03"
                                  u"02,11The\u00a0question no.\u00a01 is:",
                                  Kind::NewQuestionHeader},
                      DialectCase{"scrambled_answer",
                                  u"\u00a0          \x03"
                                  u"02,11The\u00a0answer was:\x0f\u00a0\x03"
                                  u"12,00St.\u00a0Louis",
                                  Kind::Reveal, u"St. Louis"},
                      DialectCase{"quiz_continued",
                                  u"\x03"
                                  u"06,00{MoxQuizz}\x0f \x02\x03"
                                  u"02,11Quiz continued.  The question open since 2 min, worth 1 point(s):"}),
    CaseName{});

}  // namespace
}  // namespace quizzle::testing
