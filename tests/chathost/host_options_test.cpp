/*
 * Checks how the host's command line becomes settings, and which message a bad one gets.
 * ParseHostOptions returns either a HostOptions or an error string; tests of accepted input unwrap
 * it through Parsed, while the test of refused input reads the string itself and compares the
 * whole text. Reading the password is a second step on options already parsed, so an unset
 * variable or a blank password file shows up there and not as a parse error.
 */
#include "chathost/host_options.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace quizzle::chathost {
namespace {

// A parse error is reported without ending the test, because ADD_FAILURE is not fatal. The caller
// then goes on with default options, where a plain std::get<HostOptions> would throw on the error
// alternative.
HostOptions Parsed(const std::vector<std::string>& arguments) {
  auto result = ParseHostOptions(arguments);
  if (const auto* error = std::get_if<std::string>(&result)) ADD_FAILURE() << *error;
  return std::get_if<HostOptions>(&result) ? std::get<HostOptions>(result) : HostOptions{};
}

// Each of the two settings fills in the other only when that one is not given: --tls alone moves
// the port from 6667 to 6697, and port 6697 alone turns TLS on. What is given outright wins, so
// --port=6697 with --no-tls stays plain and --port 7000 with --tls keeps 7000.
TEST(HostOptions, TlsAndPortDefaultToEachOther) {
  const struct {
    std::vector<std::string> arguments;
    std::uint16_t port;
    bool tls;
  } cases[] = {
      {{}, 6667, false},
      {{"--tls"}, 6697, true},
      {{"--port", "6697"}, 6697, true},
      {{"--port=6697", "--no-tls"}, 6697, false},
      {{"--port", "7000", "--tls"}, 7000, true},
  };
  for (const auto& c : cases) {
    const HostOptions options = Parsed(c.arguments);
    EXPECT_EQ(options.Port(), c.port) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(options.UseTls(), c.tls) << ::testing::PrintToString(c.arguments);
  }
}

TEST(HostOptions, KeepsPluginsInOrderAndReadsValuesBothWays) {
  // Mixes "--name value" with "--name=value" in one command line. A repeated --plugin adds to the
  // list and does not replace it, and the order matters to the comparison below.
  const HostOptions options = Parsed(
      {"--plugin", "A.clsPlugin", "--plugin=/x/B.so", "--chan", "#q", "--color=never", "--keep-formatting", "-V"});
  EXPECT_EQ(options.plugins, (std::vector<std::string>{"A.clsPlugin", "/x/B.so"}));
  EXPECT_EQ(options.channel, "#q") << "an unambiguous beginning names the option";
  EXPECT_EQ(options.colour, ColourChoice::Never);
  EXPECT_TRUE(options.keepFormatting);
  EXPECT_TRUE(options.version);
  // Each parse starts afresh, however far the one before got.
  EXPECT_TRUE(Parsed({"-h"}).help);
  EXPECT_FALSE(Parsed({"-h"}).version);
}

TEST(HostOptions, SaysWhatIsWrong) {
  // The wording is part of the contract. A value left out ("--server") and an empty one
  // ("--server=") get different messages, and 0 and 70000 lie just below and well above the port
  // range. "--p" is ambiguous because --port, --plugin and the password options all begin with it,
  // whereas "--chan" in the test above fits one option. The last rows hold options that are fine
  // alone but not together.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\" (see --help)"},
      {{"--port", "0"}, "--port takes a number from 1 to 65535, not \"0\""},
      {{"--port", "70000"}, "--port takes a number from 1 to 65535, not \"70000\""},
      {{"--server"}, "--server needs HOST"},
      {{"--server="}, "--server needs HOST, not an empty value"},
      {{"--nick", ""}, "--nick needs NICK, not an empty value"},
      {{"--p", "1"}, "ambiguous option \"--p\" (see --help)"},
      {{"-x"}, "unknown option \"-x\" (see --help)"},
      {{"stray"}, "unexpected argument \"stray\" (see --help)"},
      {{"--demo=yes"}, "--demo takes no value"},
      {{"--color", "sometimes"}, "--color takes auto, always or never, not \"sometimes\""},
      {{"--fallback-encoding", "utf-16"}, "--fallback-encoding takes windows-1252, iso-8859-1 or none, not \"utf-16\""},
      {{"--demo", "--replay", "-"}, "--replay and --demo exclude each other"},
      {{"--password-env", "P", "--password-file", "f"}, "--password-env and --password-file exclude each other"},
      {{"--server", "irc.example", "--sasl-user", "me"},
       "--sasl-user needs the account's password from --password-env or --password-file"},
      {{"--demo", "--load", "Test.dat"},
       "--load goes with a live session, not with --replay or --demo (which type their own lines)"},
  };
  for (const auto& [arguments, expected] : cases) {
    const auto result = ParseHostOptions(arguments);
    // Has to be fatal: std::get<std::string> on the next line would throw if the arguments had
    // been accepted. The first accepted row therefore ends the test and the rows after it are not
    // tried.
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << ::testing::PrintToString(arguments);
    EXPECT_EQ(std::get<std::string>(result), expected);
  }
}

TEST(HostOptions, ReadsThePasswordFromItsSourceAndRefusesAnEmptyOne) {
  // These two variables cover "set" and "set but empty", which get different results.
  // CHATHOST_TEST_UNSET is deliberately not created, so its row relies on the surrounding
  // environment not having it.
  const quizzle::testing::ScopedEnvironment password("CHATHOST_TEST_PASSWORD", "s3cret");
  const quizzle::testing::ScopedEnvironment empty("CHATHOST_TEST_EMPTY", "");
  const quizzle::testing::TempFolder folder;
  // The temporary stream closes at the end of the statement, so the file is complete before
  // ReadPassword opens it. Its second line has text, which shows that a blank first line is an
  // error and is not skipped.
  std::ofstream(folder.path() / "blank") << "\r\nsecond line\n";
  // The line end must not become part of the password: "fi1e\r\n" has to come back as "fi1e",
  // without the CR.
  std::ofstream(folder.path() / "set") << "fi1e\r\n";
  const std::string blank = (folder.path() / "blank").string(), set = (folder.path() / "set").string();
  const struct {
    std::vector<std::string> arguments;
    std::string password;
    std::string error;
  } cases[] = {
      {{"--password-env", "CHATHOST_TEST_PASSWORD"}, "s3cret", ""},
      {{"--password-file", set}, "fi1e", ""},
      {{"--password-env", "CHATHOST_TEST_UNSET"}, "", "the environment variable CHATHOST_TEST_UNSET is not set"},
      {{"--password-env", "CHATHOST_TEST_EMPTY"}, "", "the environment variable CHATHOST_TEST_EMPTY is empty"},
      {{"--password-file", blank}, "", "the first line of the password file " + blank + " is empty"},
  };
  for (const auto& c : cases) {
    // A new string for each row, so that a message left by an earlier row cannot satisfy or spoil
    // the comparison.
    std::string error;
    EXPECT_EQ(ReadPassword(Parsed(c.arguments), error), c.password) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(error, c.error) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace quizzle::chathost
