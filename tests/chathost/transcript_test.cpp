/*
 * Checks the transcript parser at two levels: one line, which gives an action, nothing or a reason
 * for refusal, and a whole text, which gives the list of actions or the first error with its line
 * number. The tests tell the outcomes apart by the variant alternative returned.
 */
#include "chathost/transcript.h"

#include <gtest/gtest.h>

#include "hosting/chat_event_ids.h"

namespace quizzle::chathost {
namespace {

// A refused line is reported with its reason, and the caller then gets a wait of -1, which the
// parser itself refuses. Asking that for another action type makes std::get throw, so the test
// fails there.
TranscriptAction ParsedAction(std::string_view line) {
  const auto result = ParseTranscriptLine(line);
  if (const auto* reason = std::get_if<std::string>(&result)) ADD_FAILURE() << "line " << line << ": " << *reason;
  if (const auto* action = std::get_if<TranscriptAction>(&result)) return *action;
  return WaitAction{-1};
}

TEST(ParseTranscriptLine, ReadsEachActionWithItsTextVerbatim) {
  // The carriage return of a CR LF ending is dropped, but the two spaces before it belong to the
  // text.
  const auto talk = std::get<ChatEventAction>(ParsedAction("talk TriviaBot|Q #1: What is two plus two?  \r"));
  EXPECT_EQ(talk.eventId, hosting::event_id::Talk);
  EXPECT_EQ(talk.sender, "TriviaBot");
  EXPECT_EQ(talk.text, "Q #1: What is two plus two?  ");

  // Only the first `|` separates sender from text; later ones stay in the text.
  const auto emote = std::get<ChatEventAction>(ParsedAction("emote Bot| (1) $5 a|b"));
  EXPECT_EQ(emote.eventId, hosting::event_id::Emote);
  EXPECT_EQ(emote.text, " (1) $5 a|b");

  const auto other = std::get<ChatEventAction>(ParsedAction("event 2 alice|#trivia"));
  EXPECT_EQ(other.eventId, 2);
  EXPECT_EQ(other.sender, "alice");

  // One space ends the action word, so the second is part of the typed text.
  EXPECT_EQ(std::get<TypeAction>(ParsedAction("type  /loadanswer my quiz.dat ")).text, " /loadanswer my quiz.dat ");
  EXPECT_EQ(std::get<TypeAction>(ParsedAction("type")).text, "");
  EXPECT_EQ(std::get<StartAction>(ParsedAction("start")).profile, "Default");
  EXPECT_EQ(std::get<StartAction>(ParsedAction("start Evening")).profile, "Evening");
  EXPECT_EQ(std::get<ProfileAction>(ParsedAction("profile Second one")).profile, "Second one");
  EXPECT_EQ(std::get<MenuAction>(ParsedAction("menu Quizzle")).entry, "Quizzle");
  EXPECT_EQ(std::get<WaitAction>(ParsedAction("wait 250")).milliseconds, 250);
}

TEST(ParseTranscriptLine, SkipsBlankAndCommentLines) {
  for (const std::string_view line : {"", "\r", "# a comment", "#talk x|y"})
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ParseTranscriptLine(line))) << "line: " << line;
}

TEST(ParseTranscriptLine, RefusesMalformedLines) {
  for (const std::string_view line : {"shout x", "talk no separator", "event x a|b", "event 5", "wait -1", "wait soon",
                                      "profile", "menu", " type indented"})
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseTranscriptLine(line))) << "line: " << line;
}

TEST(ParseTranscript, NamesTheFirstBadLine) {
  const auto good = ParseTranscript("start\n# note\ntype hello\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<TranscriptAction>>(good));
  // The comment line yields no action, leaving two.
  EXPECT_EQ(std::get<std::vector<TranscriptAction>>(good).size(), 2u);

  const auto bad = ParseTranscript("start\n\ntalk broken\ntype x\n");
  ASSERT_TRUE(std::holds_alternative<TranscriptError>(bad));
  EXPECT_EQ(std::get<TranscriptError>(bad).lineNumber, 3u);
}

}  // namespace
}  // namespace quizzle::chathost
