/*
 * Checks both directions of the IRC line format: ParseIrcLine splitting a line into prefix,
 * command and parameters, and FormatIrcLine joining a command and parameters into a line. In both,
 * a colon before the last parameter lets it hold blanks or be empty. Nick() is tested on messages
 * built by hand, so its cases do not depend on the parser.
 */
#include "hosting/irc_line.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/case_name.h"

namespace quizzle::hosting {
namespace {

// An absent prefix is expected as an empty string. In params an empty element differs from a
// missing one: "PRIVMSG #c :" gives {"#c", ""}, while "QUIT" gives no parameters.
struct ParseCase {
  const char* name;  // the case's stable name in test listings
  std::string_view line;
  std::string prefix;
  std::string command;
  std::vector<std::string> params;
  // GoogleTest finds this by argument-dependent lookup and shows the short name instead of dumping
  // the bytes of the struct.
  friend void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }
};

class ParseIrcLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseIrcLineTest, SplitsPrefixCommandAndParameters) {
  const ParseCase& c = GetParam();
  const auto message = ParseIrcLine(c.line);
  // Stops the case here, since the lines below dereference message.
  ASSERT_TRUE(message.has_value()) << "line: " << c.line;
  EXPECT_EQ(message->prefix, c.prefix) << "line: " << c.line;
  EXPECT_EQ(message->command, c.command) << "line: " << c.line;
  EXPECT_EQ(message->params, c.params) << "line: " << c.line;
}

// Blanks between parts are separators however many there are, but those after the trailing colon
// are text and survive at both ends. The parameter limit is traced with 16 numbers: 1 to 14 are
// split off singly, and the fifteenth parameter takes the rest, "15 16", blank included.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseIrcLineTest,
    ::testing::Values(
        ParseCase{"privmsg_with_prefix",
                  ":bot!b@h PRIVMSG #trivia :Q #1: What is it?",
                  "bot!b@h",
                  "PRIVMSG",
                  {"#trivia", "Q #1: What is it?"}},
        ParseCase{"ping_without_prefix", "PING :irc.test.local", "", "PING", {"irc.test.local"}},
        ParseCase{"numeric_reply",
                  ":srv 433 * Quizzle :Nickname is already in use",
                  "srv",
                  "433",
                  {"*", "Quizzle", "Nickname is already in use"}},
        ParseCase{"tags_are_skipped", "@time=2024-01-01T00:00:00Z :n!u@h JOIN #trivia", "n!u@h", "JOIN", {"#trivia"}},
        ParseCase{"command_upper_cased_trailing_blanks_kept",
                  ":n!u@h privmsg #c :  two blanks kept  ",
                  "n!u@h",
                  "PRIVMSG",
                  {"#c", "  two blanks kept  "}},
        ParseCase{"empty_trailing", ":n!u@h PRIVMSG #c :", "n!u@h", "PRIVMSG", {"#c", ""}},
        ParseCase{"runs_of_blanks", ":n   PART   #c   bye", "n", "PART", {"#c", "bye"}},
        ParseCase{"command_alone", "QUIT", "", "QUIT", {}},
        ParseCase{"fifteenth_parameter_takes_the_rest",
                  "CMD 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16",
                  "",
                  "CMD",
                  {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15 16"}}),
    quizzle::testing::CaseName{});

// A command is either letters or exactly three digits, so "12", "1234" and "PRIV-MSG" are refused,
// as is a prefix or tag with nothing after it. The two NUL bytes need an explicit length, or the
// view would be empty and repeat the first case. The list's type is spelled out because its
// elements have mixed types.
TEST(ParseIrcLine, RefusesLinesWithoutACommand) {
  for (const std::string_view line :
       std::initializer_list<std::string_view>{"", "   ", ":prefix.only", "@tags.only", ":p 12 x", ":p 1234 x",
                                               ":p PRIV-MSG x", std::string_view("\0\0", 2)}) {
    EXPECT_FALSE(ParseIrcLine(line).has_value()) << "line: \"" << line << "\"";
  }
}

// The nick ends at the first "!" or "@"; a prefix with neither, such as a server name, is returned
// whole.
TEST(IrcMessage, NickIsThePrefixUpToUserOrHost) {
  for (const auto& [prefix, nick] : std::vector<std::pair<std::string, std::string>>{
           {"bot!b@h", "bot"}, {"bot@h", "bot"}, {"irc.server", "irc.server"}, {"", ""}}) {
    IrcMessage message{prefix, "PRIVMSG", {}};
    EXPECT_EQ(message.Nick(), nick) << "prefix: " << prefix;
  }
}

// The colon is added when the last parameter has a blank, starts with a colon or is empty. For
// ":colon" the result has two, the first being the marker and the second text; without the marker
// an empty parameter would vanish from "PONG :".
TEST(FormatIrcLine, SendsTheLastParameterAsTrailingOnlyWhenItMustBe) {
  EXPECT_EQ(FormatIrcLine("NICK", {"Quizzle"}), "NICK Quizzle");
  EXPECT_EQ(FormatIrcLine("PRIVMSG", {"#c", "two words"}), "PRIVMSG #c :two words");
  EXPECT_EQ(FormatIrcLine("PRIVMSG", {"#c", ":colon"}), "PRIVMSG #c ::colon");
  EXPECT_EQ(FormatIrcLine("PONG", {""}), "PONG :");
  EXPECT_EQ(FormatIrcLine("USER", {"q", "0", "*", "Real Name"}), "USER q 0 * :Real Name");
}

}  // namespace
}  // namespace quizzle::hosting
