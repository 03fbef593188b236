// How chathost dresses its terminal lines: colour escapes only where understood, and timestamps.
#include <gtest/gtest.h>

#include <ctime>

#include "chathost/line_timestamp.h"
#include "chathost/terminal_colour.h"
#include "support/scoped_environment.h"

namespace quizzle::chathost {
namespace {

// 24-bit escapes only where they are understood: a terminal of a known type, NO_COLOR unset.
TEST(TerminalColour, AutoColoursOnlyAKnownTerminal) {
  const struct {
    bool terminal;
    const char* noColour;
    const char* term;
    bool colour;
  } cases[] = {
      {true, nullptr, "xterm-256color", true}, {true, "", "xterm", true},
      {false, nullptr, "xterm", false},        {true, "1", "xterm", false},
      {true, nullptr, "dumb", false},          {true, nullptr, "", false},
      {true, nullptr, nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UseColour(ColourChoice::Auto, c.terminal, c.noColour, c.term), c.colour)
        << c.terminal << " NO_COLOR=" << (c.noColour ? c.noColour : "(unset)")
        << " TERM=" << (c.term ? c.term : "(unset)");
  }
  EXPECT_TRUE(UseColour(ColourChoice::Always, false, "1", "dumb"));
  EXPECT_FALSE(UseColour(ColourChoice::Never, true, nullptr, "xterm"));
}

TEST(LineTimestamp, PutsTheLocalDateAndTimeBeforeTheLine) {
  {
    const quizzle::testing::ScopedEnvironment zone("TZ", "UTC-2");
    ::tzset();
    const auto when = std::chrono::system_clock::from_time_t(1798196400);  // 2026-12-25 11:00:00 UTC
    EXPECT_EQ(WithTimestamp(when, "<Quizzle> paris"), "2026-12-25 13:00:00 <Quizzle> paris");
  }
  ::tzset();
}

}  // namespace
}  // namespace quizzle::chathost
