// chathost as a user runs it against a server of the test's own: what reaches the terminal from
// a hostile channel, lines that cannot be sent, the end of standard input, and the exit code
// when the server cannot be used.
#include <gtest/gtest.h>

#include <csignal>

#include "chathost/host_modes.h"

#include "support/irc/child_process.h"
#include "support/irc/line_socket.h"
#include "support/irc/ngircd_server.h"
#include "support/plugin_sandbox.h"

namespace quizzle::chathost {
namespace {

using namespace std::chrono_literals;
using quizzle::testing::ChildProcess;
using quizzle::testing::Streams;

class ChathostLiveTest : public ::testing::Test {
 protected:
  std::unique_ptr<ChildProcess> StartHost(const std::filesystem::path& module, std::vector<std::string> extra,
                                          Streams streams = Streams::Pipes,
                                          std::map<std::string, std::string> environment = {}) {
    std::vector<std::string> argv{CHATHOST_PATH,         "--plugin", module.string(), "--server", "127.0.0.1", "--port",
                                  std::to_string(port_), "--nick",   "Quizzle"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    auto merged = sandbox_.Environment();
    merged.merge(environment);
    merged["TERM"] = "xterm";
    return std::make_unique<ChildProcess>(argv, merged, streams);
  }
  std::filesystem::path FailingPlugin() { return sandbox_.InstallModule(FAILING_PLUGIN_PATH); }
  // Accepts chathost and registers it, without confirming its join unless `join`.
  void Register(ChildProcess& host, bool join = true) {
    ASSERT_TRUE(server_.Accept(10s)) << host.Output();
    ASSERT_TRUE(server_.ReadLineStartingWith("USER ", 5s));
    server_.Write(":irc.test 001 Quizzle :Welcome\r\n");
    ASSERT_TRUE(server_.ReadLineStartingWith("JOIN #trivia", 5s));
    if (!join) return;
    server_.Write(":Quizzle!q@test JOIN #trivia\r\n");
    ASSERT_TRUE(host.WaitForOutput("Joined #trivia", 5s)) << host.Output();
  }

  quizzle::testing::PluginSandbox sandbox_;
  quizzle::testing::LineServer server_;
  std::uint16_t port_ = server_.Port();  // where chathost connects
};

#ifdef QUIZZLE_MODULE_PATH
TEST_F(ChathostLiveTest, ShowsControlCharactersFromTheChannelAsTextOnTheTerminal) {
  const auto module = sandbox_.InstallModule(QUIZZLE_MODULE_PATH);
  sandbox_.WriteTriviaFile("Test.dat", "What is two plus two?|Four\r\n");
  auto host = StartHost(module, {"--color=never"}, Streams::Terminal);
  Register(*host);
  host->Write("/loadanswer Test.dat\r");
  ASSERT_TRUE(host->WaitForOutput("Loaded", 5s)) << host->Output();
  // A window title, a clipboard write (OSC 52), a clear screen, a C1 control sequence and a
  // right-to-left override.
  server_.Write(":mallory!m@h PRIVMSG #trivia :\x1b]0;pwned\x07 \x1b]52;c;aGVsbG8=\x07 \x1b[2J \xc2\x9b"
                "31m \xe2\x80\xae"
                "end\r\n");
  server_.Write(":mallory!m@h TOPIC #trivia :\x1b]0;topic title\x07\r\n");
  server_.Write(":mallory!m@h PRIVMSG #trivia :\x01"
                "ACTION (1) $5 Question: What is \x1b]52;c;Zm9v\x07 two?\x01\r\n");
  ASSERT_TRUE(host->WaitForOutput("Question : ", 10s)) << host->Output();
  ASSERT_TRUE(host->WaitForOutput("topic title", 5s)) << host->Output();
  const std::string shown = host->Output();
  for (const std::string_view harmful : {"\x1b]", "\x1b[2J", "\x9b", "\x07", "\xe2\x80\xae"})
    EXPECT_EQ(shown.find(harmful), std::string::npos)
        << ::testing::PrintToString(std::string(harmful)) << " reached the terminal:\n"
        << ::testing::PrintToString(shown);
  EXPECT_NE(shown.find("<mallory> ^[]0;pwned^G ^[]52;c;aGVsbG8=^G ^[[2J <U+009B>31m <U+202E>end"), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Question : What is ^[]52;c;Zm9v^G two?"), std::string::npos) << shown;
}
#endif

TEST_F(ChathostLiveTest, SaysALineWasNotSentWhileOutOfTheChannel) {
  auto host = StartHost(FailingPlugin(), {});
  Register(*host, false);
  host->Write("hello\n");
  EXPECT_TRUE(host->WaitForOutput("Not in the channel: the line was not sent.", 5s)) << host->Output();
  EXPECT_EQ(host->Output().find("<Quizzle> hello"), std::string::npos) << host->Output();
  EXPECT_EQ(server_.ReadLineStartingWith("PRIVMSG", 200ms), std::nullopt);
}

// The end of input that is not a terminal ends chathost with a code of its own, so a service
// manager can restart it; a hang-up leaves like SIGTERM, saying goodbye to the server.
TEST_F(ChathostLiveTest, SaysWhyItLeavesAtTheEndOfInputAndPlaysOnWithoutIt) {
  // Offline, so that its connection cannot be the one the server takes next.
  const auto ended =
      quizzle::testing::RunToEnd({CHATHOST_PATH, "--plugin", FailingPlugin().string()}, sandbox_.Environment(), "");
  EXPECT_EQ(ended.exitCode, InputEnded);
  EXPECT_NE(ended.output.find("End of input: leaving. (--no-input plays on without reading it.)"), std::string::npos)
      << ended.output;

  auto playing = StartHost(FailingPlugin(), {"--no-input"});
  playing->CloseInput();
  Register(*playing);
  server_.Write(":alice!a@h PRIVMSG #trivia :still here?\r\n");
  EXPECT_TRUE(playing->WaitForOutput("<alice> still here?", 5s)) << playing->Output();
  playing->Signal(SIGHUP);
  EXPECT_TRUE(server_.ReadLineStartingWith("QUIT", 5s)) << playing->Output();
  EXPECT_EQ(playing->Wait(10s), 0) << playing->Output();
}

TEST_F(ChathostLiveTest, EndsWithExitCodeThreeWhenTheServerRefusesThePassword) {
  auto host = StartHost(FailingPlugin(), {"--password-env", "CHATHOST_TEST_PASSWORD"}, Streams::Pipes,
                        {{"CHATHOST_TEST_PASSWORD", "wrong"}});
  ASSERT_TRUE(server_.Accept(10s)) << host->Output();
  ASSERT_EQ(server_.ReadLineStartingWith("PASS", 5s), "PASS wrong");
  server_.Write(":irc.test 464 * :Password incorrect\r\nERROR :Closing link\r\n");
  EXPECT_EQ(host->Wait(10s), 3) << host->Output();
  host->WaitForEndOfOutput();
  EXPECT_NE(host->Output().find("The server refused the password: Password incorrect."), std::string::npos)
      << host->Output();
}

#ifdef NGIRCD_PATH
// What a real server says: ngircd refuses a nick longer than 9 as erroneous (432), and a wrong
// password with a bare ERROR.
TEST_F(ChathostLiveTest, OnNgircdJoinsWithALongNickCutAndEndsOnAWrongPassword) {
  quizzle::testing::NgircdServer ngircd(NGIRCD_PATH, "Password = right\n");
  ASSERT_TRUE(ngircd.Listening()) << ngircd.Output();
  port_ = ngircd.Port();
  const auto module = FailingPlugin();

  auto joined = StartHost(module, {"--nick", "QuizzleTheBot", "--password-env", "PW", "--no-input"}, Streams::Pipes,
                          {{"PW", "right"}});
  EXPECT_TRUE(joined->WaitForOutput("Joined #trivia as QuizzleTh", 10s)) << joined->Output();
  joined->Terminate();
  EXPECT_EQ(joined->Wait(10s), 0) << joined->Output();

  auto refused = StartHost(module, {"--password-env", "PW", "--no-input"}, Streams::Pipes, {{"PW", "wrong"}});
  EXPECT_EQ(refused->Wait(10s), 3) << refused->Output();
  refused->WaitForEndOfOutput();
  EXPECT_NE(refused->Output().find("The server refused the password: "), std::string::npos) << refused->Output();
}
#endif

#ifdef VALGRIND_PATH
// Asio's allocator must be the same in every file, or memory is released by another allocator
// than the one that gave it.
TEST_F(ChathostLiveTest, RunsAConnectionCleanUnderValgrind) {
  const auto module = FailingPlugin();
  ChildProcess host({VALGRIND_PATH, "--error-exitcode=99", "--errors-for-leak-kinds=none", CHATHOST_PATH, "--plugin",
                     module.string(), "--server", "127.0.0.1", "--port", std::to_string(server_.Port())},
                    sandbox_.Environment());
  Register(host);
  server_.Write("PING :one\r\n:alice!a@h PRIVMSG #trivia :hi\r\n");
  ASSERT_EQ(server_.ReadLineStartingWith("PONG", 30s), "PONG one");
  ASSERT_TRUE(host.WaitForOutput("<alice> hi", 30s)) << host.Output();
  host.Write("/quit\n");
  EXPECT_EQ(host.Wait(60s), 0) << host.Output();
  host.WaitForEndOfOutput();
  EXPECT_EQ(host.Output().find("Mismatched"), std::string::npos) << host.Output();
}
#endif

}  // namespace
}  // namespace quizzle::chathost
