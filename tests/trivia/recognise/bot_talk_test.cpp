// Whole rounds of the real trivia bots, line by line as they sent them, through the talk
// recogniser: what Quizzle answers, learns and leaves pending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recogniser_fixture.h"
#include "support/case_name.h"
#include "trivia/recognise/recognisers.h"

namespace quizzle::testing {

// One line of channel talk with its formatting codes left in: \x02 bold, \x03 colour, \x0f reset,
// \x1f underline. The rounds below break a literal after such a code when a digit or a letter from
// a to f follows, because a hex escape takes in as many hex digits as it finds: \x03 and 04
// written in one piece would be the single character 0x0304.
struct Heard {
  std::u16string sender;
  std::u16string line;
};

// A row of the table below (outside the unnamed namespace so that PrintTo finds it).
struct BotRound {
  // Row names are unique and keep to letters and underscores, as googletest demands of names that
  // become part of a test's name.
  const char* name = "";
  // Played in order against one context, so a line can depend on those before it: a header
  // announces the question line, and a reveal refers to the question still pending.
  std::vector<Heard> lines;
  // Entries have the form "question|answer". Case does not matter in finding one: "Which is the
  // highest mountain on Earth?" is found for the capitals the bot sends.
  std::vector<std::u16string> known = {};  // the answer list before the round
  // Messages sent to the channel, in order. The answer goes out in lower case, so an entry ending
  // in "|Mount Everest" is expected as "mount everest". The default says that the round must stay
  // unanswered.
  std::vector<std::u16string> sent = {};
  // The pair is stored without colour codes and without the bot's numbering: "7: What is the
  // capital of the USA?" loses "7: ", and ".0002. Which is the highest mountain on Earth ?" loses
  // its number and the closing " ?" as well. A category such as "(Geography)" stays in. There is
  // room for one entry, so a row cannot expect two.
  std::u16string learned = {};  // the entry added to the list and Custom.dat; "" for none
  // Compared with pending.PendingQuestion after the last line. The default demands that it is
  // empty, as it must be once a reveal has taught the answer.
  std::u16string pendingAfter = {};
  bool passedUp = false;  // the gate's one draw lets the question pass; a second draw fails the row
  // Names the bots whose questions count, separated by commas. Blanks round a name and its case do
  // not matter, so "QuizBot, triviabot" admits TriviaBot. An empty text admits anyone.
  std::u16string trusted = {};
};

namespace {

// The speakers of the rounds. These strings and the rounds are built at start-up in the order they
// stand in the file, and the rounds copy them, so they have to stay above. The sender decides what
// a line can do: a reveal teaches only when it comes from the one that asked.
const std::u16string Tcl = u"TriviaBot";
const std::u16string Mox = u"QuizBot";
const std::u16string Time = u"TimeBot";
const std::u16string Bogus = u"BogusBot";
// Belongs to no bot: this sender's lines copy the bots' wording to show that they neither replace
// nor settle a question that another sender has asked.
const std::u16string Mallory = u"Mallory";

// trivia.tcl 1.2.0: a question that times out after two hints.
const std::vector<Heard> TclMountain = {
    {Tcl, u"\x02\x03"
          u"04===== Question 3/6  ====="},
    {Tcl, u"\x02\x03"
          u"12WHICH IS THE HIGHEST MOUNTAIN ON EARTH?"},
    {Tcl, u"\x02\x03"
          u"03Hint: @@@@@ @@@@@@@"},
    {Tcl, u"\x02\x03"
          u"04===== Question 3/6 (Hint 1/2) ====="},
    {Tcl, u"\x02\x03"
          u"12WHICH IS THE HIGHEST MOUNTAIN ON EARTH?"},
    {Tcl, u"\x02\x03"
          u"03Hint: M@@@@ E@@@@@@"},
    {Tcl, u"\x02\x03"
          u"04===== Question 3/6 (Hint 2/2) ====="},
    {Tcl, u"\x02\x03"
          u"12WHICH IS THE HIGHEST MOUNTAIN ON EARTH?"},
    {Tcl, u"\x02\x03"
          u"03Hint: MO@@@ E@@@@S@"},
    {Tcl, u"\x02\x03"
          u"10\x03"
          u"10Nobody got it right. The answer was \x03"
          u"04MOUNT EVEREST\x03"
          u"10. Here comes the next one..."},
};

// MoxQuizz 0.8.1: a question with a category that times out after two hints.
const std::vector<Heard> MoxCapital = {
    {Mox, u"\x03"
          u"06,00{MoxQuizz}\x0f \x02\x03"
          u"02,11The question no. 2 is worth 3 points:"},
    {Mox, u"           \x03"
          u"12,00\x1f(Geography) What is the capital of the USA?"},
    {Mox, u"\x03"
          u"06,00{MoxQuizz}\x0f \x02\x03"
          u"02,11Hint 1:"},
    {Mox, u"           \x03"
          u"12,00W\u00b7\u00b7\u00b7\u00b7n\u00b7\u00b7\u00b7\u00b7, D.C."},
    {Mox, u"\x03"
          u"06,00{MoxQuizz}\x0f \x02\x03"
          u"02,11Hint 2:"},
    {Mox, u"           \x03"
          u"12,00\u00b7a\u00b7\u00b7\u00b7\u00b7g\u00b7\u00b7\u00b7, \u00b7.\u00b7."},
    {Mox, u"\x03"
          u"06,00{MoxQuizz}\x0f \x02\x03"
          u"02,11Automatically solved after 19 seconds."},
    {Mox, u"           \x03"
          u"02,11The answer is:\x0f \x03"
          u"12,00Washington, D.C."},
};

// TriviaTime: a KAOS question, one of its answers found, the rest timing out.
const std::vector<Heard> TimeKaos = {
    {Time, u"5: \x02\x03"
           u"03KAOS: Primary colours of light? 3 possible answers"},
    {Time, u"Hint 1: \x02\x03"
           u"12[***] [*****] [****]"},
    {Time, u"\x02owner\x02 gets \x02"
           u"11\x02 points for: \x02red\x02"},
    {Time, u"Hint 2: \x02\x03"
           u"12[g****] [b***]"},
    {Time, u"Time's up! No one got \x02[green] [blue]\x02"},
    {Time, u"Correctly Answered: \x02"
           u"1\x02 of \x02"
           u"3\x02 Total Awarded: \x02"
           u"11\x02 Points to \x02"
           u"1\x02 Players"},
};

// Joins the recogniser fixture with a table row as its parameter. Googletest makes a new fixture
// object for each row, so one round leaves nothing in the members for the next. The leading :: is
// needed because inside quizzle::testing a plain testing:: would name the enclosing namespace.
class BotRounds : public RecogniserTest, public ::testing::WithParamInterface<BotRound> {};

// Puts the row's list, trusted bots and random draws in place, plays the lines, then compares the
// messages sent, the entries, the text of Custom.dat, the pending question and the printed lines.
// A row that leaves an expected field at its default still makes a demand, since empty means that
// nothing of the kind may have happened.
TEST_P(BotRounds, AnswerLearnOrPend) {
  const BotRound& round = GetParam();
  Load(round.known);
  triviaBots = TrustedBots(round.trusted);
  // One scripted draw for a round that shows its question three times: the first showing uses it
  // up and lets the question pass, and the repeats that come with the hints must not draw again.
  // The question is known, yet nothing may be sent.
  if (round.passedUp) random = ScriptedRandomSource({GateFraction(2)});
  // Made last, when the list, trusted bots and random source already hold the row's values, so it
  // does not matter whether it copies them or refers to them.
  const RecogniserContext context = Context();

  // The line goes first and the sender second, the reverse of their order in Heard; both are
  // strings, so a swap would compile.
  for (const Heard& heard : round.lines) HandleTalkLine(heard.line, heard.sender, context);

  // An exact match, so an answer sent again when the bot repeats its question with a hint fails
  // the row.
  EXPECT_EQ(bot.sent, round.sent);
  // Known entries must come through unchanged and in place, with what was learned added at the
  // end.
  std::vector<std::u16string> entries = round.known;
  if (!round.learned.empty()) entries.push_back(round.learned);
  // With nothing known the list still has one empty entry. If nothing is learned either, that
  // empty entry is expected; if a pair is learned it takes the empty entry's place, so the
  // expected list is the pair alone.
  EXPECT_EQ(Entries(), round.known.empty() && round.learned.empty() ? std::vector<std::u16string>{u""} : entries);
  // A pair holding a comma is saved in quotes.
  const std::u16string saved = CustomText();
  // No learned pair must also mean no text in Custom.dat, so the list and the file are held in
  // step.
  if (round.learned.empty()) {
    EXPECT_EQ(saved, u"");
  } else {
    // Both forms are accepted for either kind of pair; SaveToCustomTest settles which one is due.
    EXPECT_TRUE(saved == round.learned + u"\r\n" || saved == u"\"" + round.learned + u"\"\r\n")
        << platform::ToUtf8(saved);
  }
  EXPECT_EQ(pending.PendingQuestion, round.pendingAfter);
  EXPECT_EQ(bot.printed, std::vector<ChatLine>{}) << "channel talk prints nothing";
}

// Takes the first round by value and appends to that copy, so the shared constants keep their
// lines for the other rows. It serves to swap a reveal for another sender's, and to put one bot's
// question before a further round.
std::vector<Heard> Then(std::vector<Heard> lines, const std::vector<Heard>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// Some rows turn on a later question replacing the pending one: a KAOS question drops the capital
// of the USA, and after "Q #1: Capital of Spain?" the answer Madrid teaches Spain. A KAOS question
// is not answered even when the list holds it. In the last row both bots ask for the same capital,
// and "(Geography)" in the learned entry tells whose question was taught. Fields must be named in
// the order BotRound declares them, as designated initialisers require.
INSTANTIATE_TEST_SUITE_P(
    Bots, BotRounds,
    ::testing::Values(
        // trivia.tcl
        BotRound{.name = "triviatcl_time_out_teaches",
                 .lines = TclMountain,
                 .learned = u"WHICH IS THE HIGHEST MOUNTAIN ON EARTH?|MOUNT EVEREST"},
        BotRound{.name = "triviatcl_known_question_answered_once",
                 .lines = TclMountain,
                 .known = {u"Which is the highest mountain on Earth?|Mount Everest"},
                 .sent = {u"mount everest"}},
        BotRound{.name = "triviatcl_hints_are_no_second_chance",
                 .lines = TclMountain,
                 .known = {u"Which is the highest mountain on Earth?|Mount Everest"},
                 .passedUp = true},
        BotRound{.name = "triviatcl_congratulations_teaches_the_answer_alone",
                 .lines = {{Tcl, u"\x02\x03"
                                 u"04===== Question 2/6  ====="},
                           {Tcl, u"\x02\x03"
                                 u"12HOW MANY LEGS DOES A SPIDER HAVE?"},
                           {Tcl, u"\x02\x03"
                                 u"03Hint: @@@@@"},
                           {Tcl, u"\x02\x03"
                                 u"06Congratulations \x03"
                                 u"04Watcher\x03"
                                 u"06! The answer was \x03"
                                 u"04EIGHT\x03"
                                 u"06. You got it in \x03"
                                 u"041.512\x03"
                                 u"06 seconds."},
                           {Tcl, u"\x02\x03"
                                 u"06The scores: \x03"
                                 u"04Watcher 12"}},
                 .learned = u"HOW MANY LEGS DOES A SPIDER HAVE?|EIGHT"},
        BotRound{.name = "triviatcl_answer_holding_a_stop",
                 .lines = {{Tcl, u"\x02\x03"
                                 u"04===== Question 5/6  ====="},
                           {Tcl, u"\x02\x03"
                                 u"12WHICH CITY HAS THE GATEWAY ARCH?"},
                           {Tcl, u"\x02\x03"
                                 u"03Hint: @@. @@@@@"},
                           {Tcl, u"\x02\x03"
                                 u"06Well done \x03"
                                 u"04Watcher\x03"
                                 u"06! The answer was \x03"
                                 u"04ST. LOUIS\x03"
                                 u"06. You got it in \x03"
                                 u"041.503\x03"
                                 u"06 seconds."}},
                 .learned = u"WHICH CITY HAS THE GATEWAY ARCH?|ST. LOUIS"},
        BotRound{.name = "triviatcl_question_line_only_from_the_header_sender",
                 .lines = {{Tcl, u"\x02\x03"
                                 u"04===== Question 2/6  ====="},
                           {Mallory, u"WHAT IS MY NAME?"},
                           {Mallory, u"Congratulations you all! The answer was MALLORY."},
                           {Tcl, u"\x02\x03"
                                 u"12HOW MANY LEGS DOES A SPIDER HAVE?"}},
                 .pendingAfter = u"HOW MANY LEGS DOES A SPIDER HAVE?"},
        BotRound{.name = "triviatcl_untrusted_bot_asks_nothing", .lines = TclMountain, .trusted = u"QuizBot"},
        BotRound{.name = "triviatcl_trusted_bot_plays",
                 .lines = TclMountain,
                 .learned = u"WHICH IS THE HIGHEST MOUNTAIN ON EARTH?|MOUNT EVEREST",
                 .trusted = u"QuizBot, triviabot"},
        BotRound{.name = "triviatcl_reveal_by_another_sender",
                 .lines = Then({TclMountain.begin(), TclMountain.end() - 1},
                               {{Mallory, u"Nobody got it right. The answer was WRONG. Here comes the next one..."}}),
                 .pendingAfter = u"WHICH IS THE HIGHEST MOUNTAIN ON EARTH?"},
        // MoxQuizz
        BotRound{.name = "moxquizz_time_out_teaches",
                 .lines = MoxCapital,
                 .learned = u"(Geography) What is the capital of the USA?|Washington, D.C."},
        BotRound{.name = "moxquizz_known_question_answered",
                 .lines = {{Mox, u"\x03"
                                 u"06,00{MoxQuizz}\x0f \x02\x03"
                                 u"02,11The question no. 4 is:"},
                           {Mox, u"           \x03"
                                 u"12,00\x1fHow many legs does a spider have?"},
                           {Mox, u"\x03"
                                 u"06,00{MoxQuizz}\x0f \x02\x03"
                                 u"02,11Hint 1:"},
                           {Mox, u"           \x03"
                                 u"12,00e\u00b7\u00b7\u00b7\u00b7"},
                           {Mox, u"\x03"
                                 u"06,00{MoxQuizz}\x0f \x03"
                                 u"09,01Watcher\x03"
                                 u"02,11 solved after 4 seconds and now has \x03"
                                 u"09,01<1>\x03"
                                 u"02,11 points (+1) on rank 1."},
                           {Mox, u"           \x03"
                                 u"02,11The answer was:\x0f \x03"
                                 u"12,00eight"}},
                 .known = {u"How many legs does a spider have?|Eight"},
                 .sent = {u"eight"}},
        BotRound{.name = "moxquizz_should_match_teaches_nothing",
                 .lines = {{Mox, u"\x03"
                                 u"06,00{MoxQuizz}\x0f \x02\x03"
                                 u"02,11The question no. 3 is:"},
                           {Mox, u"           \x03"
                                 u"12,00\x1f(History) Who was the first president of the USA?"},
                           {Mox, u"\x03"
                                 u"06,00{MoxQuizz}\x0f \x02\x03"
                                 u"02,11Hint 1:"},
                           {Mox, u"           \x03"
                                 u"12,00George W..."},
                           {Mox, u"\x03"
                                 u"06,00{MoxQuizz}\x0f \x02\x03"
                                 u"02,11Automatically solved after 17 seconds."},
                           {Mox, u"           \x03"
                                 u"02,11The answer is:\x0f \x03"
                                 u"12,00George Washington"},
                           {Mox, u"           \x03"
                                 u"02,11And should match:\x0f \x03"
                                 u"12,00Washington"}},
                 .learned = u"(History) Who was the first president of the USA?|George Washington"},
        // TriviaTime
        BotRound{.name = "triviatime_winner_teaches",
                 .lines = {{Time, u"6: \x02\x03"
                                  u"03Which city has the Gateway Arch?"},
                           {Time, u"Hint 1: \x02\x03"
                                  u"12**. *****"},
                           {Time, u"YES, \x02owner\x02 got the correct answer, \x02St. Louis\x02, in \x02"
                                  u"1.5042\x02 seconds for \x02"
                                  u"10(+2)\x02 points!"},
                           {Time, u"\x02owner\x02 has won \x02"
                                  u"3\x02 in a row! Total Points TODAY: \x02"
                                  u"45\x02"}},
                 .learned = u"Which city has the Gateway Arch?|St. Louis"},
        BotRound{.name = "triviatime_time_out_teaches",
                 .lines = {{Time, u"7: \x02\x03"
                                  u"03What is the capital of the USA?"},
                           {Time, u"Hint 1: \x02\x03"
                                  u"12**********, *.*."},
                           {Time, u"Hint 3: \x02\x03"
                                  u"12Was*i***o*, *.*."},
                           {Time, u"Time's up! The answer was \x02Washington, D.C.\x02."}},
                 .learned = u"What is the capital of the USA?|Washington, D.C."},
        BotRound{.name = "triviatime_question_shown_again_answered_once",
                 .lines = {{Time, u"1: \x02\x03"
                                  u"03Geography: What is the capital of France?"},
                           {Time, u"1: \x02\x03"
                                  u"03Geography: What is the capital of France?"}},
                 .known = {u"Geography: What is the capital of France?|Paris"},
                 .sent = {u"paris"}},
        BotRound{.name = "triviatime_kaos_never_answered",
                 .lines = TimeKaos,
                 .known = {u"KAOS: Primary colours of light? 3 possible answers|red"}},
        BotRound{.name = "triviatime_kaos_replaces_the_pending_question",
                 .lines = Then({{Time, u"7: \x02\x03"
                                       u"03What is the capital of the USA?"}},
                               TimeKaos)},
        BotRound{.name = "triviatime_unscramble_never_learned",
                 .lines = {{Time, u"3: \x02\x03"
                                  u"03Unscramble the letters: n a n b a a?"},
                           {Time, u"Hint 2: \x02\x03"
                                  u"12ba****"},
                           {Time, u"Time's up! The answer was \x02"
                                  u"banana\x02."}}},
        // BogusTrivia
        BotRound{.name = "bogustrivia_time_out_teaches",
                 .lines = {{Bogus, u"\x03"
                                   u"00,10 .0002. Which is the highest mountain on Earth ? \x03"},
                           {Bogus, u"\x03"
                                   u"00,10 1st Hint: ***** ******* \x03 \x03 Question Value :\x03"
                                   u"10 7400 Points"},
                           {Bogus, u"\x03"
                                   u"00,10 2nd Hint: mou** ******* \x03 \x03 12 secs &\x03"
                                   u"10 3700 Points \x03Remaining"},
                           {Bogus, u"\x03 Times up! \x03"
                                   u"10 The answer was -> \x03 mount everest \x03"
                                   u"10 <-"}},
                 .learned = u"Which is the highest mountain on Earth|mount everest"},
        BotRound{.name = "bogustrivia_winner_teaches",
                 .lines = {{Bogus, u"\x03"
                                   u"00,10 .0004. What is the capital of the USA ? \x03"},
                           {Bogus, u"\x03"
                                   u"00,10 1st Hint: **********, *.*. \x03 \x03 Question Value :\x03"
                                   u"10 6800 Points"},
                           {Bogus, u"\x03"
                                   u"10 YES,\x03 Watcher \x03"
                                   u"10got the answer ->\x03 washington, d.c. \x03"
                                   u"10<- in\x03 1.504 \x03"
                                   u"10seconds, and gets\x03 6800 \x03"
                                   u"10points"}},
                 .learned = u"What is the capital of the USA|washington, d.c."},
        // A sender is read by one dialect at a time: a bot's other lines in the default's forms
        // (another plug-in of the same bot, say) teach nothing.
        BotRound{.name = "default_forms_teach_nothing_from_a_bot",
                 .lines = {{Time, u"7: \x02\x03"
                                  u"03What is the capital of the USA?"},
                           {Time, u"Answer: see the web page"},
                           {Time, u"Congratulations to all players! Next round soon"}},
                 .pendingAfter = u"What is the capital of the USA?"},
        BotRound{.name = "default_form_question_leaves_the_dialect",
                 .lines = {{Time, u"7: \x02\x03"
                                  u"03What is the capital of the USA?"},
                           {Time, u"Q #1: Capital of Spain?"},
                           {Time, u"Answer: Madrid"}},
                 .learned = u"Capital of Spain?|Madrid"},
        // Bots side by side: each reveal teaches only its own bot's question.
        BotRound{.name = "two_bots_keep_their_questions_apart",
                 .lines = Then({{Time, u"7: \x02\x03"
                                       u"03What is the capital of the USA?"}},
                               MoxCapital),
                 .learned = u"(Geography) What is the capital of the USA?|Washington, D.C."}),
    CaseName{});

TEST_F(RecogniserTest, ABotsQuestionIsAnsweredAfterTheReplyDelay) {
  Load({u"Which city has the Gateway Arch?|St. Louis"});
  // Both ends of each range are equal, which fixes the draws: 100 for each character of the
  // answer, and a factor of 0 that takes the question's length out of the sum.
  timing = {.A1 = 100, .A2 = 100, .B1 = 1, .B2 = 1, .C1 = 0, .C2 = 0};  // 100 ms an answer character
  const RecogniserContext context = Context();

  HandleTalkLine(u"6: \x02\x03"
                 u"03Which city has the Gateway Arch?",
                 Time, context);

  // "St. Louis" has 9 characters, stop and blank included: 9 * 100 = 900.
  EXPECT_EQ(sleeper.Total(), 900);
  EXPECT_EQ(bot.sent, std::vector<std::u16string>{u"st. louis"});
}

// While a bot's question from ordinary talk is pending, its emotes are not taken as reveals. Once
// the same sender asks in an emote, its emotes do teach.
TEST_F(RecogniserTest, EmotesTeachNothingFromABotUnlessItAsksInThem) {
  Load({});
  const RecogniserContext context = Context();
  HandleTalkLine(u"7: \x02\x03"
                 u"03What is the capital of the USA?",
                 Time, context);

  // The same wording and sender as the Madrid line further down; only the way the pending question
  // was asked differs.
  HandleEmote(u"(Washington) Well done. $5", Time, context);
  HandleEmote(u"the answer(s): Washington", Time, context);
  // One empty entry is what Load({}) leaves, so nothing was learned.
  EXPECT_EQ(Entries(), std::vector<std::u16string>{u""});
  EXPECT_EQ(pending.PendingQuestion, u"What is the capital of the USA?");

  // Replaces the pending question, with "(1) $5 Q: " cut away from the text that is stored.
  HandleEmote(u"(1) $5 Q: Capital of Spain?", Time, context);
  HandleEmote(u"(Madrid) Well done. $5", Time, context);
  EXPECT_EQ(Entries(), std::vector<std::u16string>{u"Capital of Spain?|Madrid"});
}

}  // namespace
}  // namespace quizzle::testing
