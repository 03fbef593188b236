// The module's arguments: channels and plug-ins, and the form ZNC keeps in its configuration.
#include <gtest/gtest.h>

#include "bouncer/module_arguments.h"

namespace quizzle::bouncer {
namespace {

using Words = std::vector<std::string>;

// Channels and plug-ins each keep the order they were given in, however they are mixed, and a
// repeated word counts once.
TEST(ModuleArgumentsTest, SortsChannelsFromPluginsInOrderOnce) {
  struct Case {
    const char* arguments;
    Words channels;
    Words plugins;
  };
  // The first character decides: #, &, + and ! mark a channel, so "/opt/q/Quizzle.so" is a
  // plug-in. Tabs and runs of blanks separate words like a single blank.
  const Case cases[] = {
      {"", {}, {}},
      {"#trivia", {"#trivia"}, {}},
      {"  #trivia \t Quizzle.clsPlugin  &local ", {"#trivia", "&local"}, {"Quizzle.clsPlugin"}},
      {"/opt/q/Quizzle.so +modeless !safe #trivia #trivia", {"+modeless", "!safe", "#trivia"}, {"/opt/q/Quizzle.so"}},
  };
  for (const Case& c : cases) {
    const ModuleArguments parsed = ParseModuleArguments(c.arguments);
    EXPECT_EQ(parsed.channels, c.channels) << "arguments \"" << c.arguments << "\"";
    EXPECT_EQ(parsed.plugins, c.plugins) << "arguments \"" << c.arguments << "\"";
  }
}

// The input alternates the two kinds, so the written form has to regroup them without reordering
// either.
TEST(ModuleArgumentsTest, WritesChannelsThenPluginsSoTheyReadBackTheSame) {
  const ModuleArguments parsed = ParseModuleArguments("A.clsPlugin #one B.so #two");
  EXPECT_EQ(parsed.ToString(), "#one #two A.clsPlugin B.so");
  EXPECT_EQ(ParseModuleArguments(parsed.ToString()).plugins, parsed.plugins);
}

// The last two names are one character longer and one shorter, which rules out a match on a mere
// prefix.
TEST(ModuleArgumentsTest, PlaysInChannelsWhateverTheirAsciiCase) {
  const ModuleArguments parsed = ParseModuleArguments("#Trivia");
  EXPECT_TRUE(PlaysIn(parsed, "#trivia"));
  EXPECT_TRUE(PlaysIn(parsed, "#TRIVIA"));
  EXPECT_FALSE(PlaysIn(parsed, "#trivia2"));
  EXPECT_FALSE(PlaysIn(parsed, "#trivi"));
}

}  // namespace
}  // namespace quizzle::bouncer
