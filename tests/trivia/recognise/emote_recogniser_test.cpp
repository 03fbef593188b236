/*
 * Feeds emotes to HandleEmote and checks the red lines printed, the messages sent, the question
 * left pending and the pair learned. The table test sets up the known entries, trusted bots and
 * pending question from a row, makes one call and compares the outcome with that row. An emote
 * with both a parenthesis and a dollar sign counts as a question unless it says "Well done."; a
 * known one is answered and an unknown one pends until a reveal turns it into an entry. The last
 * test sends several emotes through one fixture while the bot refuses or the folder is absent, so
 * its steps build on each other.
 */
#include "trivia/recognise/recognisers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trivia/colours.h"
#include "known_entries.h"
#include "recogniser_table.h"
#include "support/case_name.h"

namespace quizzle::testing {

// A row of the table below (outside the unnamed namespace so that PrintTo finds it).
struct EmoteCase {
  // The defaults let a row name only the fields it cares about. Designated initialisers must
  // follow declaration order, so moving a field here breaks rows that set it together with its
  // neighbours.
  const char* name = "";
  // Left empty, nothing is pending before the emote, because Arrange then skips AskedByTriviaBot.
  std::u16string pendingBefore = {};  // asked by the trivia bot
  std::u16string emote = {};
  std::vector<std::u16string> printed = {};  // red lines
  // {} expects no message at all, while {u""} expects one empty message, as the entry "Empty
  // answer|" gives.
  std::vector<std::u16string> sent = {};
  // ExpectPending also works out the expected asker from this: nobody if empty, Asker if equal to
  // pendingBefore, otherwise the row's sender. A row where someone else repeats the same pending
  // question would thus be checked against Asker.
  std::u16string pendingAfter = {};
  std::u16string learned = {};  // the entry added to the list and Custom.dat; "" for none
  // Matches the sender AskedByTriviaBot records, so a reveal counts by default; rows about
  // strangers must override it.
  std::u16string sender = Asker;
  // Comma-separated names, matched in any case and without the blanks around them; "" lets anyone
  // ask.
  std::u16string trusted = {};
};

namespace {

// Keeps the order and gives an empty list for an empty one, so a row without printed lines fails
// as soon as the emote prints something.
std::vector<ChatLine> InRed(const std::vector<std::u16string>& lines) {
  std::vector<ChatLine> red;
  for (const std::u16string& line : lines) red.push_back({colour::Red, line});
  return red;
}

class Emotes : public RecogniserTable<EmoteCase> {};

// The question step comes before the reveal step, and the reveal is looked for in what the
// question step left. "(1) $5 Q: the answer(s): Madrid" is cut after its first colon to "the
// answer(s): Madrid", which pends and then reveals itself. "(1) $5 the answer(s): Madrid" is cut
// to plain "Madrid", which holds no marker and just pends.
TEST_P(Emotes, AnswerPendOrLearn) {
  const EmoteCase& c = GetParam();
  // A draw the talk gate would pass up on: emotes answer every known question.
  random = ScriptedRandomSource::Always(GateFraction(2));
  const RecogniserContext context = Arrange(c);

  HandleEmote(c.emote, c.sender, context);

  EXPECT_EQ(bot.printed, InRed(c.printed));
  EXPECT_EQ(bot.sent, c.sent);
  ExpectPending(c);
  ExpectLearned(c.learned);
}

// Must stay out of KnownEntries: the rows need a question without an answer, so that it pends and
// can be learned.
const std::u16string Spain = u"Capital of Spain?";

// Lookup ignores case and takes the first matching entry, sending what follows its first bar in
// lower case: "DUP" meets "dup|First" before "DUP|Second" and sends "first". A "Well done." answer
// drops the emote's first character and runs to the first closing parenthesis, or to the end
// without one: "$5 (Madrid) WELL DONE." gives "5 (Madrid". The other marker's answer starts two
// characters after the first colon of the emote, so "The Answer(s):Madrid" gives "adrid". A reveal
// by the asker, in any case, clears the pending question; one by another sender leaves it.
INSTANTIATE_TEST_SUITE_P(
    Emote, Emotes,
    ::testing::Values(
        // Questions.
        EmoteCase{.name = "known_question",
                  .pendingBefore = Spain,
                  .emote = u"(3) $10 Question: Capital of France?",
                  .printed = {u"Question : Capital of France?"},
                  .sent = {u"paris|france"}},
        EmoteCase{.name = "markers_in_either_order",
                  .emote = u"$10 (3) Question: WHAT IS TWO PLUS TWO?",
                  .printed = {u"Question : WHAT IS TWO PLUS TWO?"},
                  .sent = {u"four"}},
        EmoteCase{.name = "lower_position_wins",
                  .emote = u"(1) $5 Q: DUP",
                  .printed = {u"Question : DUP"},
                  .sent = {u"first"}},
        EmoteCase{.name = "empty_answer_is_sent",
                  .emote = u"(1) $5 Q: Empty answer",
                  .printed = {u"Question : Empty answer"},
                  .sent = {u""}},
        EmoteCase{.name = "colon_last_gives_empty_question",
                  .pendingBefore = Spain,
                  .emote = u"(1) $5 Question:",
                  .printed = {u"Question : "},
                  .sent = {u"nothing asked"}},
        EmoteCase{.name = "unknown_question_pends",
                  .pendingBefore = u"Older?",
                  .emote = u"(1) $5 Question: Capital of Spain?",
                  .printed = {u"Question : Capital of Spain?"},
                  .pendingAfter = Spain},
        EmoteCase{.name = "no_colon_keeps_whole_emote",
                  .emote = u"(1) $5 Who?",
                  .printed = {u"Question : (1) $5 Who?"},
                  .pendingAfter = u"(1) $5 Who?"},
        EmoteCase{.name = "trailing_blank_in_entry",
                  .emote = u"(1) $5 Q: Trailing",
                  .printed = {u"Question : Trailing"},
                  .pendingAfter = u"Trailing"},
        EmoteCase{.name = "well_done_needs_full_stop",
                  .pendingBefore = Spain,
                  .emote = u"(Madrid) Well done $5",
                  .printed = {u"Question : (Madrid) Well done $5"},
                  .pendingAfter = u"(Madrid) Well done $5"},
        EmoteCase{
            .name = "only_parenthesis", .pendingBefore = Spain, .emote = u"(1) Question: Who?", .pendingAfter = Spain},
        EmoteCase{.name = "only_dollar", .pendingBefore = Spain, .emote = u"$5 Question: Who?", .pendingAfter = Spain},
        EmoteCase{.name = "empty_emote", .pendingBefore = Spain, .emote = u"", .pendingAfter = Spain},
        // "Well done." reveals.
        EmoteCase{.name = "well_done",
                  .pendingBefore = Spain,
                  .emote = u"(Madrid) Well done. $5",
                  .printed = {u"Saving: Capital of Spain?|Madrid"},
                  .learned = Spain + u"|Madrid"},
        EmoteCase{.name = "well_done_any_case",
                  .pendingBefore = Spain,
                  .emote = u"$5 (Madrid) WELL DONE.",
                  .printed = {u"Saving: Capital of Spain?|5 (Madrid"},
                  .learned = Spain + u"|5 (Madrid"},
        EmoteCase{.name = "well_done_without_close",
                  .pendingBefore = Spain,
                  .emote = u"$5 Well done. (Madrid",
                  .printed = {u"Saving: Capital of Spain?|5 Well done. (Madrid"},
                  .learned = Spain + u"|5 Well done. (Madrid"},
        EmoteCase{.name = "well_done_empty_answer",
                  .pendingBefore = Spain,
                  .emote = u"() Well done. $5",
                  .printed = {u"Saving: Capital of Spain?|"},
                  .learned = Spain + u"|"},
        EmoteCase{.name = "well_done_nothing_pending", .emote = u"(Madrid) Well done. $5"},
        // "the answer(s):" reveals.
        EmoteCase{.name = "answers_marker",
                  .pendingBefore = Spain,
                  .emote = u"the answer(s): Madrid",
                  .printed = {u"Saving: Capital of Spain?|Madrid"},
                  .learned = Spain + u"|Madrid"},
        EmoteCase{.name = "answers_marker_any_case",
                  .pendingBefore = Spain,
                  .emote = u"The Answer(s):Madrid",
                  .printed = {u"Saving: Capital of Spain?|adrid"},
                  .learned = Spain + u"|adrid"},
        EmoteCase{.name = "answers_cut_at_first_colon",
                  .pendingBefore = Spain,
                  .emote = u"Time: 10s the answer(s): Madrid",
                  .printed = {u"Saving: Capital of Spain?|10s the answer(s): Madrid"},
                  .learned = Spain + u"|10s the answer(s): Madrid"},
        EmoteCase{.name = "answers_marker_alone",
                  .pendingBefore = Spain,
                  .emote = u"the answer(s):",
                  .printed = {u"Saving: Capital of Spain?|"},
                  .learned = Spain + u"|"},
        EmoteCase{.name = "answers_nothing_pending", .emote = u"the answer(s): Madrid"},
        EmoteCase{.name = "answers_with_dollar_is_a_question",
                  .pendingBefore = Spain,
                  .emote = u"(1) $5 the answer(s): Madrid",
                  .printed = {u"Question : Madrid"},
                  .pendingAfter = u"Madrid"},
        EmoteCase{.name = "question_reveals_itself",
                  .emote = u"(1) $5 Q: the answer(s): Madrid",
                  .printed = {u"Question : the answer(s): Madrid", u"Saving: the answer(s): Madrid|Madrid"},
                  .learned = u"the answer(s): Madrid|Madrid"},
        // Who may ask and reveal.
        EmoteCase{.name = "well_done_from_another_sender",
                  .pendingBefore = Spain,
                  .emote = u"(Madrid) Well done. $5",
                  .pendingAfter = Spain,
                  .sender = u"Mallory"},
        EmoteCase{.name = "answers_from_another_sender",
                  .pendingBefore = Spain,
                  .emote = u"the answer(s): Madrid",
                  .pendingAfter = Spain,
                  .sender = u"Mallory"},
        EmoteCase{.name = "reveal_sender_any_case",
                  .pendingBefore = Spain,
                  .emote = u"the answer(s): Madrid",
                  .printed = {u"Saving: Capital of Spain?|Madrid"},
                  .learned = Spain + u"|Madrid",
                  .sender = u"triviabot"},
        EmoteCase{.name = "untrusted_question_ignored",
                  .pendingBefore = Spain,
                  .emote = u"(1) $5 Q: What is two plus two?",
                  .pendingAfter = Spain,
                  .sender = u"Mallory",
                  .trusted = u" TriviaBot ,QuizMaster"},
        EmoteCase{.name = "trusted_asker_any_case",
                  .emote = u"(1) $5 Q: Capital of Spain?",
                  .printed = {u"Question : Capital of Spain?"},
                  .pendingAfter = Spain,
                  .sender = u"QUIZMASTER",
                  .trusted = u" TriviaBot ,QuizMaster"},
        EmoteCase{.name = "empty_trust_list_lets_anyone_ask",
                  .pendingBefore = Spain,
                  .emote = u"(1) $5 Q: Older?",
                  .printed = {u"Question : Older?"},
                  .pendingAfter = u"Older?",
                  .sender = u"Mallory"}),
    CaseName{});

// Uses the plain fixture, so the entries are loaded by hand. The first half has a bot that refuses
// lines, the second a bot that accepts them but no folder to save in.
TEST_F(RecogniserTest, EmoteFailuresArePassedOver) {
  Load(KnownEntries);
  bot.RefuseEverything();
  const RecogniserContext context = Context();

  EXPECT_NO_THROW(HandleEmote(u"(1) $5 Q: What is two plus two?", Asker, context));
  EXPECT_EQ(pending.PendingQuestion, u"") << "a failed send still forgets the question";

  // Unknown, so it must pend although its "Question :" line cannot be printed; the reveal on the
  // next line depends on that.
  HandleEmote(u"(1) $5 Q: Capital of Spain?", Asker, context);
  HandleEmote(u"(Madrid) Well done. $5", Asker, context);
  EXPECT_EQ(Entries(), EntriesAfter(u"Capital of Spain?|Madrid"));
  EXPECT_EQ(CustomText(), u"Capital of Spain?|Madrid\r\n") << "a failed print still saves the pair";

  // SetUp created only the Trivia folder, and opening a file for appending does not create its
  // parent, so saving fails here while learning in memory can still succeed.
  triviaFolder /= "missing";
  // Context() takes the folder as it is at the call, so the changed path needs a new context.
  const RecogniserContext withoutFolder = Context();
  bot = {};  // the host takes lines again
  HandleEmote(u"(1) $5 Q: Capital of Italy?", Asker, withoutFolder);
  HandleEmote(u"the answer(s): Rome", Asker, withoutFolder);
  EXPECT_EQ(Entries().back(), u"Capital of Italy?|Rome") << "the pair stays in memory";
  // The expected text is built from the path because the temporary folder is not known beforehand;
  // its ending is the POSIX wording for a missing path.
  const std::u16string failure = u"Could not save to Custom.dat: Cannot append to \"" +
                                 platform::FromUtf8((triviaFolder / "Custom.dat").string()) +
                                 u"\": No such file or directory";
  EXPECT_EQ(bot.printed, InRed({u"Question : Capital of Italy?", u"Saving: Capital of Italy?|Rome", failure}))
      << "the failure is told right after the saving line";
  // A failed save must still use up the question, or a later reveal would add a second entry for
  // it.
  EXPECT_EQ(pending.PendingQuestion, u"");
  EXPECT_EQ(pending.PendingAnswer, u"");
}

}  // namespace
}  // namespace quizzle::testing
