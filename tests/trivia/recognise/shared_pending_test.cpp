// The talk and emote recognisers work on one pending question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "known_entries.h"
#include "trivia/recognise/recognisers.h"
#include "recogniser_table.h"
#include "support/case_name.h"

namespace quizzle::testing {

enum class Form { Talk, Emote };

// A chat line with the form that decides which recogniser receives it; without a named sender it
// comes from the trivia bot.
struct Said {
  Form form;
  std::u16string text;
  std::u16string sender = Asker;
};

// A row of the table below (outside the unnamed namespace so that PrintTo finds it).
struct AcrossCase {
  const char* name;
  std::vector<Said> events;
  std::u16string learned;
  // Left out by the rows below, so each must end with nothing pending.
  std::u16string pendingAfter = {};
};

namespace {

// Only ExpectLearned is used from the table fixture; the rows start with nothing pending and bring
// their own questions as events.
class AcrossForms : public RecogniserTable<AcrossCase> {};

TEST_P(AcrossForms, OnePendingQuestion) {
  const AcrossCase& c = GetParam();
  Load(KnownEntries);
  TriviaCore& context = Context();

  // The pending question is not reset between lines, which is what lets one form reveal what the
  // other asked.
  for (const Said& said : c.events) {
    if (said.form == Form::Talk) {
      HandleTalkLine(said.text, said.sender, context);
    } else {
      HandleEmote(said.text, said.sender, context);
    }
  }

  ExpectLearned(c.learned);
  EXPECT_EQ(pending.PendingQuestion, c.pendingAfter);
}

// In "other_sender_cannot_reveal_in_either_form" both of Mallory's tries must leave the question
// pending, or the bot's "Madrid" would have nothing to complete. In "learned_at_once" the first
// reveal adds "Capital of Spain?|Madrid"; the emote then asks the same in lower case, finds that
// entry and leaves nothing pending, so "Toledo" is not learned.
INSTANTIATE_TEST_SUITE_P(
    Shared, AcrossForms,
    ::testing::Values(
        AcrossCase{"talk_question_emote_reveal",
                   {{Form::Talk, u"Q #1: Capital of Spain?"}, {Form::Emote, u"(Madrid) Well done. $5"}},
                   u"Capital of Spain?|Madrid"},
        AcrossCase{"emote_question_talk_reveal",
                   {{Form::Emote, u"(1) $5 Q: Capital of Spain?"}, {Form::Talk, u"Answer: Madrid"}},
                   u"Capital of Spain?|Madrid"},
        AcrossCase{"newer_question_is_learned",
                   {{Form::Talk, u"Q #1: Capital of Spain?"},
                    {Form::Emote, u"(1) $5 Q: Capital of Italy?"},
                    {Form::Talk, u"Answer: Rome"}},
                   u"Capital of Italy?|Rome"},
        AcrossCase{"other_sender_cannot_reveal_in_either_form",
                   {{Form::Talk, u"Q #1: Capital of Spain?"},
                    {Form::Emote, u"the answer(s): Lisbon", u"Mallory"},
                    {Form::Talk, u"Answer: Lisbon", u"Mallory"},
                    {Form::Emote, u"the answer(s): Madrid"}},
                   u"Capital of Spain?|Madrid"},
        AcrossCase{"answered_question_leaves_nothing_to_learn",
                   {{Form::Emote, u"(1) $5 Q: What is two plus two?"}, {Form::Talk, u"Answer: Five"}}, u""},
        AcrossCase{"learned_at_once", {{Form::Talk, u"Q #1: Capital of Spain?"}, {Form::Talk, u"Answer: Madrid"},
                                       {Form::Emote, u"(1) $5 Q: capital of spain?"}, {Form::Talk, u"Answer: Toledo"}},
                   u"Capital of Spain?|Madrid"}),
    CaseName{});

}  // namespace
}  // namespace quizzle::testing
