/*
 * Checks how a typed name becomes a full channel name (server, dot, channel) and how the chosen
 * channels are kept as one comma-separated setting. Reading a name may give no channel; the choice
 * itself skips such pieces and refuses duplicates.
 */
#include "weechat/channel_choice.h"

#include <gtest/gtest.h>

namespace quizzle::weechat {
namespace {

TEST(ReadChannelName, TakesWeechatNamesAndBareChannelsOnTheCurrentServer) {
  struct Case {
    const char* name;
    const char* currentServer;
    const char* expected;  // full name, or "" for none
  };
  // A name with a server part needs no current server, and that part may itself contain dots. A
  // bare channel is put on the current server, so without one it gives nothing.
  const Case cases[] = {
      {"#trivia", "libera", "libera.#trivia"},
      {"local.#trivia", "", "local.#trivia"},
      {"irc.libera.chat.#trivia", "other", "irc.libera.chat.#trivia"},  // a dotted server name
      {"local.&ops", "", "local.&ops"},
      {"#trivia", "", ""},      // no server to put it on
      {"trivia", "local", ""},  // not a channel
      {"local.", "local", ""},
      {".#trivia", "", ""},
      {"local.#a,#b", "", ""},  // a list is not one channel
      {"#", "local", ""},
  };
  for (const Case& c : cases) {
    const auto channel = ReadChannelName(c.name, c.currentServer);
    EXPECT_EQ(channel ? channel->FullName() : "", c.expected)
        << "name \"" << c.name << "\" on \"" << c.currentServer << '"';
  }
}

TEST(ChannelChoice, KeepsEachChannelOnceAndSurvivesItsSetting) {
  // "junk" and the empty piece name no channel and are dropped.
  ChannelChoice choice = ChannelChoice::FromSetting("local.#trivia,junk,,other.#Quiz");
  EXPECT_EQ(choice.Setting(), "local.#trivia,other.#Quiz");
  EXPECT_FALSE(choice.Add({"local", "#TRIVIA"})) << "channel names compare without case";
  EXPECT_TRUE(choice.Add({"Local", "#trivia"})) << "server names are WeeChat's own and exact";
  EXPECT_TRUE(choice.Contains("other", "#quiz"));
  EXPECT_FALSE(choice.Contains("other", "#trivia"));

  EXPECT_TRUE(choice.Remove({"other", "#QUIZ"}));
  EXPECT_FALSE(choice.Remove({"other", "#quiz"}));
  // Both remaining entries survive the round trip, as they differ in the case of the server name.
  EXPECT_EQ(ChannelChoice::FromSetting(choice.Setting()).Setting(), "local.#trivia,Local.#trivia");
}

}  // namespace
}  // namespace quizzle::weechat
