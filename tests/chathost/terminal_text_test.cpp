#include "chathost/terminal_text.h"

#include <gtest/gtest.h>

#include <ctime>

#include "chathost/line_timestamp.h"
#include "chathost/terminal_colour.h"
#include "support/scoped_environment.h"

namespace quizzle::chathost {
namespace {

TEST(TerminalSafe, MakesEveryControlCharacterVisibleAndKeepsText) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text, tab\tkept", "plain text, tab\tkept"},
      {"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x89", "Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x89"},
      {"\x1b]52;c;aGk=\x07", "^[]52;c;aGk=^G"},
      {"\x1b[2J\x1b" "c", "^[[2J^[c"},
      {std::string("nul\0cr\rlf\ndel\x7f", 14), "nul^@cr^Mlf^Jdel^?"},
      {"\xc2\x9b" "31m \xc2\x9d" "0;t\xc2\x9c \xc2\xa0", "<U+009B>31m <U+009D>0;t<U+009C> \xc2\xa0"},
      // Raw bytes that are no UTF-8, such as a lone 0x9B (CSI on 8-bit terminals).
      {"\x9b" "31m \xff", "\xef\xbf\xbd" "31m \xef\xbf\xbd"},
  };
  for (const auto& [text, shown] : cases)
    EXPECT_EQ(TerminalSafe(text), shown) << "for " << ::testing::PrintToString(text);
}

// 24-bit escapes only where they are understood: a terminal of a known type, NO_COLOR unset.
TEST(TerminalColour, AutoColoursOnlyAKnownTerminal) {
  const struct {
    bool terminal;
    const char* noColour;
    const char* term;
    bool colour;
  } cases[] = {
      {true, nullptr, "xterm-256color", true}, {true, "", "xterm", true},  {false, nullptr, "xterm", false},
      {true, "1", "xterm", false},             {true, nullptr, "dumb", false}, {true, nullptr, "", false},
      {true, nullptr, nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UseColour(ColourChoice::Auto, c.terminal, c.noColour, c.term), c.colour)
        << c.terminal << " NO_COLOR=" << (c.noColour ? c.noColour : "(unset)") << " TERM=" << (c.term ? c.term : "(unset)");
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
