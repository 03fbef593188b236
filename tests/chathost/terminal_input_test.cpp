// chathost at a terminal (a pseudo-terminal the test types into), connected to a scripted server
// of the test's own: the line editor's history, a chat line arriving in the middle of typing,
// Ctrl-D, and a dumb terminal.
#include <gtest/gtest.h>

#include "hosting/irc_line.h"
#include "support/irc/child_process.h"
#include "support/irc/line_socket.h"
#include "support/plugin_sandbox.h"

namespace quizzle::chathost {
namespace {

using namespace std::chrono_literals;
using quizzle::testing::ChildProcess;

constexpr char Up[] = "\x1b[A";

class TerminalInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto module = sandbox_.InstallModule(FAILING_PLUGIN_PATH);
    auto environment = sandbox_.Environment();
    environment["TERM"] = terminalType_;
    environment["LC_ALL"] = locale_;
    host_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{CHATHOST_PATH, "--plugin", module.string(), "--server", "127.0.0.1", "--port",
                                 std::to_string(server_.Port()), "--nick", "Quizzle", "--channel", "#trivia"},
        environment, quizzle::testing::Streams::Terminal);
    ASSERT_TRUE(server_.Accept(5s)) << host_->Output();
    ASSERT_TRUE(server_.ReadLineStartingWith("USER ", 5s));
    server_.Write(":irc.test 001 Quizzle :Welcome\r\n");
    ASSERT_TRUE(server_.ReadLineStartingWith("JOIN #trivia", 5s));
    server_.Write(":Quizzle!q@test JOIN #trivia\r\n");
    ASSERT_TRUE(host_->WaitForOutput("Joined #trivia", 5s)) << host_->Output();
  }
  // The text chathost said in the channel next.
  std::optional<std::string> Said() {
    const auto line = server_.ReadLineStartingWith("PRIVMSG #trivia ", 5s);
    const auto message = line ? hosting::ParseIrcLine(*line) : std::nullopt;
    if (!message || message->params.size() != 2) return std::nullopt;
    return message->params[1];
  }

  std::string terminalType_ = "xterm";
  std::string locale_ = "C.UTF-8";
  quizzle::testing::PluginSandbox sandbox_;
  quizzle::testing::LineServer server_;
  std::unique_ptr<ChildProcess> host_;
};

// A user whose environment names no locale at all, as under many service managers.
class PlainLocaleTest : public TerminalInputTest {
 protected:
  PlainLocaleTest() { locale_ = "C"; }
};

class DumbTerminalTest : public TerminalInputTest {
 protected:
  DumbTerminalTest() { terminalType_ = "dumb"; }
};

TEST_F(TerminalInputTest, UpArrowBringsBackEarlierLines) {
  host_->Write("one\rtwo\r");
  EXPECT_EQ(Said(), "one");
  EXPECT_EQ(Said(), "two");
  host_->Write(std::string(Up) + Up + "\r");
  EXPECT_EQ(Said(), "one") << host_->Output();
}

TEST_F(TerminalInputTest, AChatLineArrivingWhileTypingLeavesTheTypedTextAsItWas) {
  host_->Write("half a li");
  ASSERT_TRUE(host_->WaitForOutput("half a li", 5s)) << host_->Output();
  server_.Write(":alice!a@test PRIVMSG #trivia :hello there\r\n");
  ASSERT_TRUE(host_->WaitForOutput("<alice> hello there", 5s)) << host_->Output();
  // The input line is drawn again below the chat line, with what had been typed.
  ASSERT_TRUE(host_->WaitForOutput("hello there\r\n> half a li", 5s)) << host_->Output();
  host_->Write("ne\r");
  EXPECT_EQ(Said(), "half a line") << host_->Output();
}

constexpr char Accented[] =
    "caf\xC3\xA9 na\xC3\xAFve \xC8\x98tefan \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xE2\x98\x95";

// Typed at the prompt, then taken back from the history: every character arrives whole.
TEST_F(TerminalInputTest, AccentedAndNonLatinTextIsSentAndShownUnchanged) {
  host_->Write(std::string(Accented) + "\r");
  EXPECT_EQ(Said(), Accented) << host_->Output();
  EXPECT_TRUE(host_->WaitForOutput(std::string("<Quizzle> ") + Accented, 5s)) << host_->Output();
  host_->Write(std::string(Up) + "\r");
  EXPECT_EQ(Said(), Accented) << host_->Output();
}

TEST_F(PlainLocaleTest, AccentedTextSurvivesTheCLocale) {
  host_->Write(std::string(Accented) + "\r");
  EXPECT_EQ(Said(), Accented) << host_->Output();
}

TEST_F(TerminalInputTest, CtrlDOnAnEmptyLineLeaves) {
  host_->Write("\x04");
  EXPECT_TRUE(server_.ReadLineStartingWith("QUIT", 5s)) << host_->Output();
  EXPECT_EQ(host_->Wait(5s), 0) << host_->Output();
}

// No colour and no line editing: a dumb terminal would show every escape sequence as text.
TEST_F(DumbTerminalTest, GetsPlainLinesAndCtrlDStillLeaves) {
  host_->Write("hello\r");
  EXPECT_EQ(Said(), "hello");
  server_.Write(":alice!a@test PRIVMSG #trivia :hi\r\n");
  ASSERT_TRUE(host_->WaitForOutput("<alice> hi\r\n", 5s)) << host_->Output();
  host_->Write("\x04");
  EXPECT_TRUE(server_.ReadLineStartingWith("QUIT", 5s)) << host_->Output();
  EXPECT_EQ(host_->Wait(5s), 0) << host_->Output();
  EXPECT_EQ(host_->Output().find('\x1b'), std::string::npos) << ::testing::PrintToString(host_->Output());
}

}  // namespace
}  // namespace quizzle::chathost
