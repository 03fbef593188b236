// Logging in with SASL PLAIN: the credentials as the server reads them, and a whole login
// against a server the test scripts, which requires it, through to the join.
#include "chathost/sasl_login.h"

#include <gtest/gtest.h>

#include "irc_client_harness.h"
#include "support/irc/line_socket.h"

namespace quizzle::chathost {
namespace {

using namespace std::chrono_literals;

// The base64 of "user NUL user NUL password", cut into pieces of 400.
TEST(PlainCredentialLines, CarryUserAndPasswordInPiecesTheServerJoins) {
  EXPECT_EQ(PlainCredentialLines("jilles", "sesame"),
            std::vector<std::string>{"AUTHENTICATE amlsbGVzAGppbGxlcwBzZXNhbWU="});
  // 300 bytes encode to exactly 400 characters: an empty piece says the credentials end there.
  const std::vector<std::string> exact = PlainCredentialLines("u", std::string(296, 'p'));
  ASSERT_EQ(exact.size(), 2u);
  EXPECT_EQ(exact[0].size(), std::string("AUTHENTICATE ").size() + 400);
  EXPECT_EQ(exact[1], "AUTHENTICATE +");
  const std::vector<std::string> longer = PlainCredentialLines("u", std::string(400, 'p'));
  ASSERT_EQ(longer.size(), 2u);
  EXPECT_NE(longer[1], "AUTHENTICATE +");
}

class SaslClientTest : public ::testing::Test {
 protected:
  void Start() {
    IrcSettings settings;
    settings.server = "127.0.0.1";
    settings.port = server_.Port();
    settings.nick = "Quizzle";
    settings.password = "sesame";
    settings.saslUser = "jilles";
    client_ = std::make_unique<testing::IrcClientHarness>(settings);
    ASSERT_TRUE(server_.Accept());
  }
  void Reply(const std::string& line) { server_.Write(line + "\r\n"); }

  quizzle::testing::LineServer server_;
  std::unique_ptr<testing::IrcClientHarness> client_;
};

TEST_F(SaslClientTest, LogsInBeforeRegisteringAndNeverSendsThePasswordAsServerPassword) {
  Start();
  EXPECT_EQ(server_.ReadLine(), "CAP LS 302");
  EXPECT_EQ(server_.ReadLine(), "NICK Quizzle");
  EXPECT_EQ(server_.ReadLine(), "USER chathost 0 * chathost");
  Reply(":srv CAP * LS * :multi-prefix away-notify");
  Reply(":srv CAP * LS :sasl=EXTERNAL,PLAIN account-tag");
  EXPECT_EQ(server_.ReadLine(), "CAP REQ :sasl");
  Reply(":srv CAP * ACK :sasl");
  EXPECT_EQ(server_.ReadLine(), "AUTHENTICATE PLAIN");
  Reply("AUTHENTICATE +");
  EXPECT_EQ(server_.ReadLine(), "AUTHENTICATE amlsbGVzAGppbGxlcwBzZXNhbWU=");
  Reply(":srv 900 Quizzle Quizzle!q@h jilles :You are now logged in as jilles");
  Reply(":srv 903 Quizzle :SASL authentication successful");
  EXPECT_EQ(server_.ReadLine(), "CAP END");
  Reply(":srv 001 Quizzle :Welcome");
  EXPECT_EQ(server_.ReadLineStartingWith("JOIN"), "JOIN #trivia");
  EXPECT_FALSE(client_->Listener().GaveUp(100ms));
}

// What a login cannot get past ends chathost with the reason; it is not tried again.
TEST_F(SaslClientTest, GivesUpWhenTheServerRefusesOrCannotTakeTheLogin) {
  const struct {
    const char* name;
    std::vector<std::string> replies;
    std::string reason;
  } cases[] = {
      {"wrong password",
       {":srv CAP * LS :sasl", ":srv CAP * ACK :sasl", "AUTHENTICATE +",
        ":srv 904 Quizzle :SASL authentication failed"},
       "The server refused the SASL login as jilles: SASL authentication failed."},
      {"no sasl",
       {":srv CAP * LS :multi-prefix"},
       "The server offers no SASL login; leave out --sasl-user for this server."},
      {"no plain",
       {":srv CAP * LS :sasl=EXTERNAL"},
       "The server's SASL login does not take PLAIN, the one --sasl-user uses."},
      {"refused capability", {":srv CAP * LS :sasl", ":srv CAP * NAK :sasl"}, "The server turned down the SASL login."},
      {"no capabilities at all",
       {":srv 001 Quizzle :Welcome"},
       "The server let chathost in without the SASL login --sasl-user asks for."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    for (const std::string& reply : c.replies) Reply(reply);
    EXPECT_EQ(client_->Listener().GaveUp(), c.reason);
    EXPECT_EQ(server_.ReadLineStartingWith("JOIN", 100ms), std::nullopt);
    client_.reset();
  }
}

}  // namespace
}  // namespace quizzle::chathost
