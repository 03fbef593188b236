#include "host/irc_client.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "host/chat_event_ids.h"
#include "line_socket.h"

namespace quizzle::chathost {
namespace {

using namespace std::chrono_literals;

class RecordingListener final : public IrcListener {
 public:
  void OnChatEvent(const IrcChatEvent& event) override {
    {
      std::lock_guard lock(mutex_);
      events_.push_back(event);
    }
    // Like a plug-in's typing delay: the host thread is held while the call runs.
    if (event.message == "block") std::this_thread::sleep_for(300ms);
  }
  void OnConnectionNotice(std::string_view) override {}
  std::vector<IrcChatEvent> Events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  std::mutex mutex_;
  std::vector<IrcChatEvent> events_;
};

// The client runs on its own thread, as on the host's; the test plays the server.
class IrcClientTest : public ::testing::Test {
 protected:
  virtual IrcKeepalive Keepalive() const { return {}; }
  void SetUp() override {
    client_ = std::make_unique<IrcClient>(
        io_, IrcSettings{"127.0.0.1", server_.Port(), false, "Quizzle", "#trivia", "", Keepalive()}, listener_);
    client_->Start();
    thread_ = std::thread([this] { io_.run(); });
  }
  void TearDown() override {
    asio::post(io_, [this] { client_->Stop("bye"); });
    server_.Drop();
    thread_.join();
  }
  // Registers the client as `nick`, answering the registration lines.
  void Register(const std::string& nick) {
    ASSERT_TRUE(server_.Accept());
    ASSERT_EQ(server_.ReadLineStartingWith("NICK"), "NICK " + nick);
    server_.Write(":srv 001 " + nick + " :Welcome\r\n");
    ASSERT_EQ(server_.ReadLineStartingWith("JOIN"), "JOIN #trivia");
  }
  std::vector<IrcChatEvent> EventsAfterWaiting(std::size_t count) {
    for (auto deadline = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < deadline;) {
      if (listener_.Events().size() >= count) break;
      std::this_thread::sleep_for(10ms);
    }
    return listener_.Events();
  }

  testing::LineServer server_;
  asio::io_context io_;
  RecordingListener listener_;
  std::unique_ptr<IrcClient> client_;
  std::thread thread_;
};

TEST_F(IrcClientTest, TakesAnotherNickWhenOursIsInUse) {
  ASSERT_TRUE(server_.Accept());
  EXPECT_EQ(server_.ReadLineStartingWith("NICK"), "NICK Quizzle");
  EXPECT_EQ(server_.ReadLineStartingWith("USER"), "USER quizzle 0 * :Quizzle chathost");
  server_.Write(":srv 433 * Quizzle :Nickname is already in use\r\n");
  EXPECT_EQ(server_.ReadLineStartingWith("NICK"), "NICK Quizzle_");
  server_.Write(":srv 001 Quizzle_ :Welcome\r\n");
  EXPECT_EQ(server_.ReadLineStartingWith("JOIN"), "JOIN #trivia");
}

TEST_F(IrcClientTest, AnswersPingAndSurvivesMalformedAndOverlongLines) {
  Register("Quizzle");
  server_.Write("PING :token 1\r\n");
  EXPECT_EQ(server_.ReadLine(), "PONG :token 1");
  server_.Write("\r\n:only-a-prefix\r\n:x 12345 y\r\n" + std::string(40000, 'x') + "\r\n");
  server_.Write(std::string("\0\0garbage\r\n", 11));
  server_.Write(":Bot!b@h PRIVMSG #trivia :Q #1: still heard\n");  // a bare LF ends a line too
  const auto events = EventsAfterWaiting(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].eventId, event_id::Talk);
  EXPECT_EQ(events[0].message, "Q #1: still heard");
}

TEST_F(IrcClientTest, KeepsEveryLineThatArrivesWhileACallBlocks) {
  Register("Quizzle");
  server_.Write(":Bot!b@h PRIVMSG #trivia block\r\n");
  std::this_thread::sleep_for(50ms);
  server_.Write(":Bot!b@h PRIVMSG #trivia :one\r\n:Bot!b@h PRIVMSG #trivia :two\r\n");
  const auto events = EventsAfterWaiting(3);
  std::vector<std::string> messages;
  for (const IrcChatEvent& event : events) messages.push_back(event.message);
  EXPECT_EQ(messages, (std::vector<std::string>{"block", "one", "two"}));
}

TEST_F(IrcClientTest, SendsChannelLinesAndEmotes) {
  Register("Quizzle");
  asio::post(io_, [this] {
    client_->SendLine("four", false);
    client_->SendLine("waves", true);
  });
  EXPECT_EQ(server_.ReadLine(), "PRIVMSG #trivia four");
  EXPECT_EQ(server_.ReadLine(), "PRIVMSG #trivia :\x01" "ACTION waves\x01");
}

TEST_F(IrcClientTest, ReconnectsWhenTheServerDropsTheConnection) {
  Register("Quizzle");
  server_.Drop();
  // The first pause is one second.
  ASSERT_TRUE(server_.Accept(5s)) << "no reconnection";
  EXPECT_EQ(server_.ReadLineStartingWith("NICK"), "NICK Quizzle");
}

// Quiet spells of tens of milliseconds, so that the keepalive shows within a test.
class IrcKeepaliveTest : public IrcClientTest {
 protected:
  IrcKeepalive Keepalive() const override { return {100ms, 100ms}; }
  std::string ExpectPing() {
    const auto ping = server_.ReadLine();
    EXPECT_TRUE(ping && ping->starts_with("PING :")) << "got " << ping.value_or("nothing") << ", expected a PING";
    return ping.value_or("PING :").substr(6);
  }
};

TEST_F(IrcKeepaliveTest, ReconnectsWhenAPingedServerStaysSilent) {
  Register("Quizzle");
  ExpectPing();
  // The first pause before reconnecting is one second.
  ASSERT_TRUE(server_.Accept(5s)) << "no reconnection after the PING went unanswered";
  EXPECT_EQ(server_.ReadLineStartingWith("NICK"), "NICK Quizzle");
}

TEST_F(IrcKeepaliveTest, KeepsAConnectionWhoseServerAnswers) {
  Register("Quizzle");
  struct Round {
    const char* name;
    bool hostHeld;  // the host thread is held past the reply limit while the answer arrives
  };
  for (const Round round : {Round{"prompt answer", false}, Round{"answer during a blocking call", true}}) {
    SCOPED_TRACE(round.name);
    const std::string token = ExpectPing();
    if (round.hostHeld) asio::post(io_, [] { std::this_thread::sleep_for(300ms); });
    std::this_thread::sleep_for(20ms);
    server_.Write(":srv PONG srv :" + token + "\r\n");
  }
  // A client that gave up would have closed this connection instead of pinging on it again.
  ExpectPing();
  EXPECT_FALSE(server_.Accept(0ms)) << "the client reconnected to a server that answered";
}

}  // namespace
}  // namespace quizzle::chathost
