/*
 * Checks which raw IRC lines ChannelEventOf turns into an event, and with what content. Talk and
 * emotes from others in a channel pass; the user's own lines, private lines, notices and joins
 * give no event.
 */
#include "weechat/incoming_line.h"

#include <gtest/gtest.h>

namespace quizzle::weechat {
namespace {

TEST(ChannelEventOf, PassesOthersChannelTalkAndEmotesOnly) {
  struct Case {
    const char* line;
    std::int32_t eventId;  // 0: no event
    const char* username;
    const char* message;
  };
  // Some literals are split because a hex escape takes in every hex digit after it: "\x01ACTION"
  // would swallow the A. The nick is compared ignoring case, so a line from "quizzle" counts as
  // our own.
  const Case cases[] = {
      {":Bot!b@h PRIVMSG #trivia :\x03"
       "12\x02Q #1: Capital of Peru?\x0f",
       5, "Bot", "Q #1: Capital of Peru?"},
      {":Bot!b@h PRIVMSG #trivia :\x01"
       "ACTION (1) $5 Question: Two plus two?\x01",
       23, "Bot", "(1) $5 Question: Two plus two?"},
      {"@time=2026-01-01T00:00:00Z :Bot!b@h PRIVMSG #Trivia :hi", 5, "Bot", "hi"},
      {":quizzle!q@h PRIVMSG #trivia :an echo of our own line", 0, "", ""},
      {":Bot!b@h PRIVMSG Quizzle :a private line", 0, "", ""},
      {":Bot!b@h PRIVMSG #trivia :\x01VERSION\x01", 0, "", ""},
      {":Bot!b@h NOTICE #trivia :a notice", 0, "", ""},
      {":Bot!b@h JOIN #trivia", 0, "", ""},
  };
  for (const Case& c : cases) {
    const auto event = ChannelEventOf(c.line, "Quizzle", false);
    EXPECT_EQ(event ? event->eventId : 0, c.eventId) << c.line;
    // With no event there are no fields to compare.
    if (!event) continue;
    EXPECT_EQ(event->username, c.username) << c.line;
    EXPECT_EQ(event->message, c.message) << c.line;
    EXPECT_TRUE(event->statstring == "#trivia" || event->statstring == "#Trivia") << "statstring " << event->statstring;
  }
}

TEST(ChannelEventOf, KeepsFormattingWhenAsked) {
  // The last argument asks for formatting to be kept, so the bold mark stays in the message.
  const auto event = ChannelEventOf(":Bot!b@h PRIVMSG #trivia :\x02"
                                    "bold",
                                    "Quizzle", true);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->message, "\x02"
                            "bold");
}

}  // namespace
}  // namespace quizzle::weechat
