/*
 * Passes texts with IRC control codes through StripIrcFormatting and checks that the codes go,
 * along with the colour digits belonging to them, while other characters stay.
 */
#include "platform/irc_formatting.h"

#include <gtest/gtest.h>

namespace quizzle::platform {
namespace {

TEST(StripIrcFormatting, LeavesThePlainText) {
  // Literals are split after a control code because a \x escape takes in every hex digit that
  // follows: "\x034Red" in one piece would start with the character 0x34, a plain '4', and hold no
  // colour code.
  const std::pair<std::string, std::string> cases[] = {
      {"plain text, 100% (ok)", "plain text, 100% (ok)"},
      {"\x02"
       "Q #1:\x02 What?",
       "Q #1: What?"},
      {"\x03"
       "4Red\x03 back",
       "Red back"},
      {"\x03"
       "04,12on blue\x0f",
       "on blue"},
      {"\x03"
       "123",
       "3"},  // two digits at most
      {"\x03"
       "4,x",
       ",x"},              // a comma without a background digit stays
      {"\x03,5x", ",5x"},  // no foreground: the comma is text
      {"\x03", ""},
      {"\x04"
       "FF00aaHex\x04",
       "Hex"},
      {"\x04"
       "ff0000,00FF00both",
       "both"},
      {"\x1d"
       "it\x1f"
       "un\x1e"
       "st\x11"
       "mo\x16"
       "rv",
       "itunstmorv"},
      {"caf\xc3\xa9 \x02"
       "bold",
       "caf\xc3\xa9 bold"},
  };
  for (const auto& [input, expected] : cases)
    EXPECT_EQ(StripIrcFormatting(input), expected) << "input: " << ::testing::PrintToString(input);
}

}  // namespace
}  // namespace quizzle::platform
