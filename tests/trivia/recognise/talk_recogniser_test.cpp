/*
 * Feeds single lines of channel talk to HandleTalkLine and checks what follows: a known question
 * is answered, an unknown one becomes pending, or a reveal joins the pending question and its
 * answer into a learned entry. A table covers the rules for text and senders, one line per row.
 * Further tests fix the random draw, the timing values and the failures. The tests set up the
 * fixture's state (such as bot, pending, random, timing and sleeper), take a context from it, make
 * the call and then read the same state back.
 */
#include "trivia/recognise/recognisers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "known_entries.h"
#include "recogniser_table.h"
#include "support/case_name.h"

namespace quizzle::testing {

// A row of the table below (outside the unnamed namespace so that PrintTo finds it).
struct TalkCase {
  // The defaults let a row name just what matters to it. Expected fields that are left out are
  // still checked: a row without sent, pendingAfter or learned asserts that nothing is sent,
  // pending or learned.
  const char* name = "";
  std::u16string pendingBefore = {};  // asked by the trivia bot
  std::u16string line = {};
  // No line and an empty line differ: {} means nothing was sent, while {u""} means one empty line
  // was sent, as in the row empty_answer_is_sent.
  std::vector<std::u16string> sent = {};
  std::u16string pendingAfter = {};
  std::u16string learned = {};  // the entry added to the list and Custom.dat; "" for none
  // A reveal counts when its sender is the one who asked, ignoring case. Rows that put another
  // name here expect the pending question to stay.
  std::u16string sender = Asker;
  // Comma-separated names of those who may ask; the empty text lets anyone ask.
  std::u16string trusted = {};
};

namespace {

class TalkLines : public RecogniserTable<TalkCase> {};

TEST_P(TalkLines, AnswerPendOrLearn) {
  const TalkCase& c = GetParam();
  // Arrange has to come first: it puts the row's starting state in place and returns the context
  // that the call works on.
  const RecogniserContext context = Arrange(c);

  HandleTalkLine(c.line, c.sender, context);

  EXPECT_EQ(bot.sent, c.sent);
  ExpectPending(c);
  ExpectLearned(c.learned);
  EXPECT_EQ(bot.printed, std::vector<ChatLine>{}) << "channel talk prints nothing";
}

// This question has no known entry, so asking it makes it pending. The rows that learn it expect
// this text, a bar and the revealed answer.
const std::u16string Spain = u"Capital of Spain?";

// A question is the text after the first colon, less one character: "Q #3:What is it?" gives "hat
// is it?". An "answer:" line loses eight characters, so "ANSWER:Madrid" gives "adrid". A
// congratulations line is first cut at a lower-case "score:", then split at single blanks; the
// text from the fourth piece on, up to its first full stop, is the answer. "Congratulations to all
// of you. Next question soon" thus gives "of you". Sent answers are in lower case, while learned
// ones keep their case.
INSTANTIATE_TEST_SUITE_P(
    Talk, TalkLines,
    ::testing::Values(
        // Questions.
        TalkCase{.name = "known_question_any_case",
                 .pendingBefore = Spain,
                 .line = u"q #3: WHAT IS TWO PLUS TWO?",
                 .sent = {u"four"}},
        TalkCase{.name = "known_question_beyond_the_western_alphabets",
                 .line = u"Q #4: CINE A FOST \u0218TEFAN CEL MARE?",
                 .sent = {u"\u0219tefan"}},
        TalkCase{.name = "answer_keeps_later_bars", .line = u"Q #1: Capital of France?", .sent = {u"paris|france"}},
        TalkCase{.name = "empty_answer_is_sent", .line = u"Q #1: Empty answer", .sent = {u""}},
        TalkCase{.name = "lower_position_wins", .line = u"Q #1: dup", .sent = {u"first"}},
        TalkCase{.name = "empty_question_matches_leading_bar",
                 .pendingBefore = Spain,
                 .line = u"Q #1:",
                 .sent = {u"nothing asked"}},
        TalkCase{.name = "one_character_after_colon_is_empty", .line = u"Q #1:x", .sent = {u"nothing asked"}},
        TalkCase{.name = "unknown_question_pends",
                 .pendingBefore = u"Older?",
                 .line = u"Q #2: Capital of Spain?",
                 .pendingAfter = Spain},
        TalkCase{
            .name = "first_character_after_colon_dropped", .line = u"Q #3:What is it?", .pendingAfter = u"hat is it?"},
        TalkCase{.name = "no_colon_keeps_whole_line", .line = u"Q #3 What is it?", .pendingAfter = u"Q #3 What is it?"},
        TalkCase{.name = "question_after_later_colon", .line = u"Q #3: Time: now?", .pendingAfter = u"Time: now?"},
        TalkCase{.name = "marker_needs_the_blank",
                 .pendingBefore = Spain,
                 .line = u"Q#3: What is it?",
                 .pendingAfter = Spain},
        TalkCase{.name = "short_line_is_no_question", .line = u"Q ", .pendingAfter = u""},
        TalkCase{
            .name = "entry_without_bar_never_matches", .line = u"Q #1: no bar here", .pendingAfter = u"no bar here"},
        TalkCase{.name = "trailing_blank_in_entry", .line = u"Q #1: Trailing", .pendingAfter = u"Trailing"},
        // "answer:" reveals.
        TalkCase{
            .name = "answer_line", .pendingBefore = Spain, .line = u"Answer: Madrid", .learned = Spain + u"|Madrid"},
        TalkCase{.name = "answer_line_drops_eight",
                 .pendingBefore = Spain,
                 .line = u"ANSWER:Madrid",
                 .learned = Spain + u"|adrid"},
        TalkCase{.name = "bare_answer_marker", .pendingBefore = Spain, .line = u"answer:", .learned = Spain + u"|"},
        TalkCase{
            .name = "answer_marker_and_blank", .pendingBefore = Spain, .line = u"answer: ", .learned = Spain + u"|"},
        TalkCase{.name = "answer_line_nothing_pending", .line = u"Answer: Madrid"},
        TalkCase{.name = "answer_marker_not_at_start",
                 .pendingBefore = Spain,
                 .line = u"The answer: Madrid",
                 .pendingAfter = Spain},
        // Congratulations reveals.
        TalkCase{.name = "congratulations_cut_at_score",
                 .pendingBefore = Spain,
                 .line = u"Congratulations Player1! Answer: Madrid. score: 12",
                 .learned = Spain + u"|Madrid"},
        TalkCase{.name = "congratulations_without_score",
                 .pendingBefore = Spain,
                 .line = u"Congratulations to all of you. Next question soon",
                 .learned = Spain + u"|of you"},
        TalkCase{.name = "blank_before_score_kept",
                 .pendingBefore = Spain,
                 .line = u"Congratulations Player1! Answer: Madrid score: 12",
                 .learned = Spain + u"|Madrid "},
        TalkCase{.name = "capital_score_does_not_cut",
                 .pendingBefore = Spain,
                 .line = u"Congratulations Player1! Answer: Madrid Score: 12",
                 .learned = Spain + u"|Madrid Score: 12"},
        TalkCase{.name = "two_blanks_give_empty_piece",
                 .pendingBefore = Spain,
                 .line = u"CONGRATULATIONS  Player1 Madrid",
                 .learned = Spain + u"|Madrid"},
        TalkCase{.name = "fourth_piece_begins_with_stop",
                 .pendingBefore = Spain,
                 .line = u"Congratulations Player1 Answer: .Madrid",
                 .learned = Spain + u"|"},
        TalkCase{.name = "three_pieces_no_reveal",
                 .pendingBefore = Spain,
                 .line = u"Congratulations Player1! score: 5",
                 .pendingAfter = Spain},
        TalkCase{.name = "punctuated_first_piece_no_reveal",
                 .pendingBefore = Spain,
                 .line = u"Congratulations, Player1 got it",
                 .pendingAfter = Spain},
        TalkCase{.name = "score_first_no_reveal",
                 .pendingBefore = Spain,
                 .line = u"score: Congratulations a b c",
                 .pendingAfter = Spain},
        TalkCase{.name = "congratulations_nothing_pending", .line = u"Congratulations Player1! Answer: Madrid."},
        TalkCase{.name = "empty_line", .pendingBefore = Spain, .line = u"", .pendingAfter = Spain},
        // A question that is not known is tested as a reveal of itself.
        TalkCase{.name = "question_reveals_itself_answer", .line = u"Q #1: answer: 42", .learned = u"answer: 42|42"},
        TalkCase{.name = "question_reveals_itself_congratulations",
                 .line = u"Q #1: Congratulations to all of you",
                 .learned = u"Congratulations to all of you|of you"},
        // Who may ask and reveal.
        TalkCase{.name = "reveal_from_another_sender",
                 .pendingBefore = Spain,
                 .line = u"Answer: Madrid",
                 .pendingAfter = Spain,
                 .sender = u"Mallory"},
        TalkCase{.name = "congratulations_from_another_sender",
                 .pendingBefore = Spain,
                 .line = u"Congratulations Player1! Answer: Madrid.",
                 .pendingAfter = Spain,
                 .sender = u"Mallory"},
        TalkCase{.name = "reveal_sender_any_case",
                 .pendingBefore = Spain,
                 .line = u"Answer: Madrid",
                 .learned = Spain + u"|Madrid",
                 .sender = u"TRIVIABOT"},
        TalkCase{.name = "untrusted_question_ignored",
                 .pendingBefore = Spain,
                 .line = u"Q #1: What is two plus two?",
                 .pendingAfter = Spain,
                 .sender = u"Mallory",
                 .trusted = u"TriviaBot, QuizMaster"},
        TalkCase{.name = "untrusted_self_reveal_ignored",
                 .line = u"Q #1: answer: 42",
                 .sender = u"Mallory",
                 .trusted = u"TriviaBot"},
        TalkCase{.name = "trusted_asker_any_case",
                 .line = u"Q #1: Capital of Spain?",
                 .pendingAfter = Spain,
                 .sender = u"quizmaster",
                 .trusted = u"TriviaBot, QuizMaster"},
        TalkCase{.name = "empty_trust_list_lets_anyone_ask",
                 .pendingBefore = Spain,
                 .line = u"Q #1: Older?",
                 .pendingAfter = u"Older?",
                 .sender = u"Mallory"}),
    CaseName{});

// The parameter is the gate's draw itself, so each outcome of the draw is tested once and nothing
// is left to chance.
class TalkGate : public RecogniserTest, public ::testing::WithParamInterface<int> {};

TEST_P(TalkGate, SixDrawsInTenAnswer) {
  const int draw = GetParam();
  // Draws 2, 4, 6 and 9 keep silent, which leaves six of the ten that answer.
  const bool answered = draw != 2 && draw != 4 && draw != 6 && draw != 9;
  Load(KnownEntries);
  // GateFraction turns the wanted draw into a fraction that produces it. The source is replaced
  // before the context is taken, so the call below draws from it.
  random = ScriptedRandomSource::Always(GateFraction(draw));
  const RecogniserContext context = Context();

  HandleTalkLine(u"Q #1: What is two plus two?", Asker, context);

  EXPECT_EQ(bot.sent, answered ? std::vector<std::u16string>{u"four"} : std::vector<std::u16string>{})
      << "draw " << draw;
  // This holds for the silent draws too. If a known question became pending when it goes
  // unanswered, the next reveal would learn it a second time.
  EXPECT_EQ(pending.PendingQuestion, u"") << "draw " << draw;
}

// Range leaves out its end value, so the draws run from 1 to 10.
INSTANTIATE_TEST_SUITE_P(Talk, TalkGate, ::testing::Range(1, 11));

TEST_F(RecogniserTest, TalkAnswerWaitsForTheReplyDelayOrGoesAtOnce) {
  const struct {
    const char* what;
    TimingValues timing;
    std::int64_t slept;
  } cases[] = {
      // 100 ms per answer character, nothing for the question: "Four" costs 400 ms.
      {"computed delay", {.A1 = 100, .A2 = 100, .B1 = 1, .B2 = 1, .C1 = 0, .C2 = 0}, 400},
      {"all values 0: the divisor draw is 0, so no delay can be computed", {}, 0},
  };
  // The cases share one fixture, so the list, the sleeper and the bot start afresh each time.
  // Without that, the second case would still count the first one's 400 ms and find its answer in
  // bot.sent.
  for (const auto& c : cases) {
    Load(KnownEntries);
    timing = c.timing;
    sleeper = {};
    bot = {};
    const RecogniserContext context = Context();

    HandleTalkLine(u"Q #1: What is two plus two?", Asker, context);

    // Equal bounds leave a draw just one outcome, so A is 100 and C is 0. The four letters of the
    // answer cost 4 x 100 ms, and the question's part is multiplied by 0, which gives 400 ms.
    EXPECT_EQ(sleeper.Total(), c.slept) << c.what;
    // The answer goes out in both cases: a delay that cannot be computed costs the wait, not the
    // answer.
    EXPECT_EQ(bot.sent, std::vector<std::u16string>{u"four"}) << c.what;
  }
}

TEST_F(RecogniserTest, TalkFailuresArePassedOver) {
  Load(KnownEntries);
  // Sending and drawing both fail from here to the end of the test, and neither failure may leave
  // HandleTalkLine as an exception.
  bot.RefuseEverything();
  random.failing = true;
  const RecogniserContext context = Context();

  EXPECT_NO_THROW(HandleTalkLine(u"Q #1: What is two plus two?", Asker, context));
  EXPECT_EQ(pending.PendingQuestion, u"") << "a failed send still forgets the question";

  // The folder does not exist, so Custom.dat cannot be written in it. A new context is taken
  // because the path has changed.
  triviaFolder /= "missing";
  const RecogniserContext withoutFolder = Context();
  // The two calls work as a pair through the pending state: the first leaves the question pending
  // and the second joins it with "Madrid". Learning needs neither a working bot nor a working
  // random source.
  HandleTalkLine(u"Q #1: Capital of Spain?", Asker, withoutFolder);
  HandleTalkLine(u"Answer: Madrid", Asker, withoutFolder);
  EXPECT_EQ(Entries(), EntriesAfter(u"Capital of Spain?|Madrid")) << "the pair stays in memory";
  // The pending state is cleared even though the file was not written, so repeating the reveal
  // would find nothing to learn.
  EXPECT_EQ(pending.PendingQuestion, u"");
  EXPECT_EQ(pending.PendingAnswer, u"");
}

}  // namespace
}  // namespace quizzle::testing
