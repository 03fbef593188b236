/*
 * Checks how command-line arguments become HostOptions, and how a password is then read from the
 * source they name. ParseHostOptions returns either the options or an error text. Tests of valid
 * arguments go through Parsed, which unwraps the options, while the test of bad ones looks at the
 * error text directly.
 */
#include "host/host_options.h"

#include <gtest/gtest.h>

#include "support/scoped_environment.h"

namespace quizzle::chathost {
namespace {

// ADD_FAILURE records the error without leaving the function, which FAIL could not do here because
// it returns no value. The caller then goes on with default options.
HostOptions Parsed(const std::vector<std::string>& arguments) {
  auto result = ParseHostOptions(arguments);
  if (const auto* error = std::get_if<std::string>(&result)) ADD_FAILURE() << *error;
  return std::get_if<HostOptions>(&result) ? std::get<HostOptions>(result) : HostOptions{};
}

// With neither option given the result is 6667 without TLS. --tls alone moves the port to 6697,
// and port 6697 alone turns TLS on, but an explicit choice wins: --no-tls keeps 6697 plain, and
// 7000 stays 7000 with --tls.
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
  const HostOptions options =
      Parsed({"--plugin", "A.clsPlugin", "--plugin=/x/B.so", "--channel", "#q", "--color=never", "--keep-formatting"});
  EXPECT_EQ(options.plugins, (std::vector<std::string>{"A.clsPlugin", "/x/B.so"}));
  EXPECT_EQ(options.channel, "#q");
  EXPECT_EQ(options.colour, ColourChoice::Never);
  EXPECT_TRUE(options.keepFormatting);
}

TEST(HostOptions, SaysWhatIsWrong) {
  // The texts are compared whole, so a change of wording must be made here too. 0 and 70000 lie on
  // either side of the valid range, and 70000 would not fit in 16 bits.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\" (see --help)"},
      {{"--port", "0"}, "--port takes a number from 1 to 65535, not \"0\""},
      {{"--port", "70000"}, "--port takes a number from 1 to 65535, not \"70000\""},
      {{"--server"}, "--server needs HOST"},
      {{"--demo=yes"}, "--demo takes no value"},
      {{"--color", "sometimes"}, "--color takes auto, always or never, not \"sometimes\""},
      {{"--demo", "--replay", "-"}, "--replay and --demo exclude each other"},
      {{"--password-env", "P", "--password-file", "f"}, "--password-env and --password-file exclude each other"},
  };
  for (const auto& [arguments, expected] : cases) {
    const auto result = ParseHostOptions(arguments);
    // Stops before std::get, which would throw if the parse had succeeded.
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << ::testing::PrintToString(arguments);
    EXPECT_EQ(std::get<std::string>(result), expected);
  }
}

TEST(HostOptions, ReadsThePasswordFromItsSource) {
  const quizzle::testing::ScopedEnvironment password("CHATHOST_TEST_PASSWORD", "s3cret");
  std::string error;
  EXPECT_EQ(ReadPassword(Parsed({"--password-env", "CHATHOST_TEST_PASSWORD"}), error), "s3cret");
  EXPECT_EQ(error, "");
  // An empty result alone does not tell failure from an empty password; the error text does. The
  // test relies on this variable being absent from the environment.
  EXPECT_EQ(ReadPassword(Parsed({"--password-env", "CHATHOST_TEST_UNSET"}), error), "");
  EXPECT_EQ(error, "the environment variable CHATHOST_TEST_UNSET is not set");
}

}  // namespace
}  // namespace quizzle::chathost
