// The plug-ins' chat lines as *quizzle gives them: IRC colours, and the lines kept while no client
// is attached.
#include <gtest/gtest.h>

#include "bouncer/chat_colour.h"
#include "bouncer/waiting_lines.h"

namespace quizzle::bouncer {
namespace {

TEST(ChatColourTest, MapsTheColoursPlugInsUseToTheNearestIrcColour) {
  struct Case {
    std::int32_t bbggrr;
    int expected;
  };
  const Case cases[] = {
      {0x0000FF00, 9},   // green, Quizzle's information lines
      {0x000000FF, 4},   // red, its questions
      {0x00FFFFFF, 0},   // white
      {0x00000000, 1},   // black
      {0x00FF0000, 12},  // blue: blue is the high byte
      {0x0000FFFF, 8},   // yellow
      {0x00808080, 14},  // grey
      {0x0700FF00, 9},   // a stray high byte is ignored
  };
  for (const Case& c : cases) EXPECT_EQ(NearestIrcColour(c.bbggrr), c.expected) << std::hex << "colour 0x" << c.bbggrr;
}

TEST(ChatColourTest, ColoursWithTwoDigitsAndResetsOrLeavesTheTextAlone) {
  EXPECT_EQ(ColouredChatLine(0x0000FF00, "1 answer", true), "\x03"
                                                            "091 answer\x0f");
  EXPECT_EQ(ColouredChatLine(0x0000FF00, "1 answer", false), "1 answer");
}

TEST(WaitingLinesTest, KeepsTheLatestLinesOldestFirstAndEmptiesWhenTaken) {
  WaitingLines lines(2);
  for (const char* line : {"one", "two", "three"}) lines.Add(line);
  EXPECT_EQ(lines.TakeAll(), (std::vector<std::string>{"two", "three"}));
  EXPECT_EQ(lines.TakeAll(), std::vector<std::string>{});
}

}  // namespace
}  // namespace quizzle::bouncer
