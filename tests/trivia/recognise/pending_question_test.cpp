// The talk and emote recognisers of one trivia core work on its one pending question; two cores
// keep theirs apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "known_entries.h"
#include "recogniser_table.h"
#include "support/case_name.h"
#include "support/temporary_settings.h"
#include "trivia/recognise/recognisers.h"
#include "trivia/trivia_core.h"

namespace quizzle::testing {

enum class Form { Talk, Emote };

// One line heard in chat. Its sender defaults to the trivia bot, so a row names one only when
// somebody else speaks.
struct Said {
  Form form;
  std::u16string text;
  std::u16string sender = Asker;
};

// A row of the table below (outside the unnamed namespace so that PrintTo finds it).
struct AcrossCase {
  const char* name;
  // Fed in order to one context, so each line meets whatever the earlier ones left pending or
  // learned.
  std::vector<Said> events;
  // Holds a single pair, which ExpectLearned adds to the end of KnownEntries; "" expects the list
  // and Custom.dat untouched.
  std::u16string learned;
  std::u16string pendingAfter = {};
};

namespace {

// AcrossCase has no pendingBefore, sender or trusted field, which Arrange and ExpectPending read.
// It still compiles because member functions of a class template are instantiated only when used,
// so the test loads the entries and takes its context itself.
class AcrossForms : public RecogniserTable<AcrossCase> {};

TEST_P(AcrossForms, OnePendingQuestion) {
  const AcrossCase& c = GetParam();
  Load(KnownEntries);
  const RecogniserContext context = Context();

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

// In "newer_question_is_learned" the emote about Italy replaces the talk question about Spain, so
// "Rome" is paired with Italy and Spain is dropped. In "answered_question_leaves_nothing_to_learn"
// the list already knows the answer, so nothing pends and "Five" is ignored.
INSTANTIATE_TEST_SUITE_P(
    OneCore, AcrossForms,
    ::testing::Values(AcrossCase{"talk_question_emote_reveal",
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
                                 {{Form::Emote, u"(1) $5 Q: What is two plus two?"}, {Form::Talk, u"Answer: Five"}},
                                 u""},
                      AcrossCase{"learned_at_once",
                                 {{Form::Talk, u"Q #1: Capital of Spain?"},
                                  {Form::Talk, u"Answer: Madrid"},
                                  {Form::Emote, u"(1) $5 Q: capital of spain?"},
                                  {Form::Talk, u"Answer: Toledo"}},
                                 u"Capital of Spain?|Madrid"}),
    CaseName{});

// Two plug-in objects, as for two channels, with one Trivia folder: each learns only from a
// reveal of its own question, whatever the other one hears.
class TwoCores : public TemporarySettings {
 protected:
  // The answer file must exist before the cores load it; the unnamed stream closes at the end of
  // its statement, which flushes it in time. A failed load ends SetUp, as the test means nothing
  // without it.
  void SetUp() override {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "quiz.dat", std::ios::binary) << "What is two plus two?|Four\r\n";
    for (TriviaCore* core : {&first, &second}) ASSERT_TRUE(core->TakeTypedLine(u"/loadanswer quiz.dat"));
  }
  // Gives "" when Custom.dat does not exist, since an unopened stream yields no characters. Binary
  // mode keeps \r\n as written.
  std::string Custom() const {
    std::ifstream in(folder / "Custom.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Members are built in declaration order and destroyed in reverse, so the folder, bots, random
  // source and sleeper must stay above the cores that are constructed from them.
  std::filesystem::path folder = Root() / "Trivia";
  RecordingBot firstBot, secondBot;
  ScriptedRandomSource random = ScriptedRandomSource::Always(GateFraction(1));
  RecordingSleeper sleeper;
  TriviaCore first{folder, firstBot, random, sleeper};
  TriviaCore second{folder, secondBot, random, sleeper};
};

// Handed to HandleChatEvent, so this test reaches the recognisers through the core's own entry
// point instead of calling them directly.
constexpr std::int32_t TalkEvent = 5;
constexpr std::int32_t EmoteEvent = 23;

// The first core's question stays pending while the second hears a reveal, asks its own question
// and learns it. Custom.dat therefore lists the ocean before Spain: pairs are appended in the
// order of the reveals, not of the questions.
TEST_F(TwoCores, EachLearnsOnlyItsOwnPendingQuestion) {
  first.HandleChatEvent(TalkEvent, Asker, u"Q #1: Capital of Spain?");
  second.HandleChatEvent(TalkEvent, Asker, u"Answer: Lisbon");
  EXPECT_EQ(Custom(), "") << "the second object has nothing pending";

  second.HandleChatEvent(EmoteEvent, Asker, u"(1) $5 Q: Largest ocean?");
  second.HandleChatEvent(TalkEvent, Asker, u"Answer: Pacific");
  first.HandleChatEvent(EmoteEvent, Asker, u"the answer(s): Madrid");
  EXPECT_EQ(Custom(), "Largest ocean?|Pacific\r\nCapital of Spain?|Madrid\r\n");
}

}  // namespace
}  // namespace quizzle::testing
