/*
 * Takes raw IRC lines through ParseIrcLine and then ToChatEvent, as a client called "Quizzle" in
 * the channel "#trivia". One table holds lines that must become a given event, the other lines
 * that parse well but must give none. Parsing is asserted first in both, so a failure there is not
 * mistaken for a wrong choice of event.
 */
#include "hosting/irc_events.h"

#include <gtest/gtest.h>

#include "hosting/chat_event_ids.h"

namespace quizzle::hosting {
namespace {

// What message holds depends on the event: the channel for a JOIN, the new nick for a NICK, the
// reason for a PART, QUIT or KICK. For a KICK, username is the person removed, "al", and not the
// operator who sent it.
struct EventCase {
  std::string_view line;
  std::int32_t eventId;
  std::string username;
  std::string message;
};

// Channel and own nick match in any case: "#Trivia" is still the channel and "quizzle" still a
// private message. An ACTION counts as an emote even without its closing \x01. The literals are
// split after \x01 because the A of ACTION is a hex digit and would be read as part of the escape.
TEST(ToChatEvent, GivesEachChannelLineItsEvent) {
  const EventCase cases[] = {
      {":Bot!b@h PRIVMSG #Trivia :Q #1: What?", event_id::Talk, "Bot", "Q #1: What?"},
      {":Bot!b@h PRIVMSG #trivia :\x01"
       "ACTION (1) $5 Question: What?\x01",
       event_id::Emote, "Bot", "(1) $5 Question: What?"},
      {":Bot!b@h PRIVMSG #trivia :\x01"
       "ACTION unterminated",
       event_id::Emote, "Bot", "unterminated"},
      {":al!a@h PRIVMSG quizzle :psst", event_id::Whisper, "al", "psst"},
      {":al!a@h PRIVMSG Quizzle :\x01"
       "ACTION waves\x01",
       event_id::PrivateEmote, "al", "waves"},
      {":al!a@h NOTICE #trivia :hello", event_id::Notice, "al", "hello"},
      {":al!a@h JOIN #trivia", event_id::Join, "al", "#trivia"},
      {":al!a@h PART #trivia :bye", event_id::Leave, "al", "bye"},
      {":al!a@h QUIT :gone", event_id::Quit, "al", "gone"},
      {":al!a@h NICK al2", event_id::NickChange, "al", "al2"},
      {":al!a@h TOPIC #trivia :new topic", event_id::Topic, "al", "new topic"},
      {":op!o@h KICK #trivia al :flood", event_id::Kick, "al", "flood"},
  };
  for (const EventCase& c : cases) {
    const auto message = ParseIrcLine(c.line);
    ASSERT_TRUE(message) << c.line;
    const auto event = ToChatEvent(*message, "Quizzle", "#trivia");
    ASSERT_TRUE(event) << "no event for " << c.line;
    EXPECT_EQ(event->eventId, c.eventId) << c.line;
    EXPECT_EQ(event->username, c.username) << c.line;
    EXPECT_EQ(event->message, c.message) << c.line;
  }
}

// Near misses of the table above: another channel, a CTCP request that is not an ACTION, a NOTICE
// addressed to "*", and a PRIVMSG with no text parameter at all.
TEST(ToChatEvent, IgnoresProtocolLinesOtherChannelsAndCtcpRequests) {
  for (const std::string_view line : {"PING :x", ":srv 001 Quizzle :Welcome", ":Bot!b@h PRIVMSG #other :Q #1: x",
                                      ":al!a@h PRIVMSG #trivia :\x01VERSION\x01", ":al!a@h JOIN #other",
                                      ":srv NOTICE * :*** Looking up your hostname", ":al!a@h PRIVMSG #trivia"}) {
    const auto message = ParseIrcLine(line);
    ASSERT_TRUE(message) << line;
    const auto event = ToChatEvent(*message, "Quizzle", "#trivia");
    EXPECT_FALSE(event) << line << " gave event " << event->eventId;
  }
}

}  // namespace
}  // namespace quizzle::hosting
