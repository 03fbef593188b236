// The IRC client against a server the test scripts itself, on a clock the test moves: back-off,
// keepalive, nicks, joins and kicks, what counts as sent, and what the server's bytes mean.
#include "chathost/irc_client.h"

#include <gtest/gtest.h>

#include "hosting/chat_event_ids.h"
#include "irc_client_harness.h"
#include "support/irc/line_socket.h"

namespace quizzle::chathost {
namespace {

using namespace std::chrono_literals;
using testing::IrcClientHarness;

// Long enough for a line the client sends at once to arrive; a wait this long shows it did not.
constexpr auto NothingComes = 100ms;

// Holds the scripted server and the client under test. server_ is declared first, so it exists
// before a client is pointed at its port and outlives that client. client_ is null until Start, so
// Heard and Register must come after it.
class IrcClientTest : public ::testing::Test {
 protected:
  IrcSettings Settings() const {
    IrcSettings settings;
    settings.server = "127.0.0.1";
    settings.port = server_.Port();
    settings.nick = "Quizzle";
    // The third value is the token the client later sends in its own keepalive, "PING tok-en".
    settings.identity = {"ident", "Real Name", "tok-en"};
    return settings;
  }
  // The new harness is built before the old one is destroyed, so a test that starts several
  // clients against the one server resets client_ at the end of each round.
  IrcClientHarness& Start(const IrcSettings& settings) {
    client_ = std::make_unique<IrcClientHarness>(settings);
    return *client_;
  }
  IrcClientHarness& Start() { return Start(Settings()); }
  testing::RecordingListener& Heard() { return client_->Listener(); }

  // Accepts the client and takes it through registration and the join as `nick`.
  void Register(const std::string& nick = "Quizzle") {
    // A failed ASSERT here leaves this helper but not the calling test, which then carries on and
    // fails at its next expectation.
    ASSERT_TRUE(server_.Accept()) << "the client did not connect";
    ASSERT_EQ(server_.ReadLineStartingWith("NICK"), "NICK " + nick);
    // 001 is the server's welcome and completes registration; the client joins its channel in
    // answer to it.
    server_.Write(":srv 001 " + nick + " :Welcome\r\n");
    ASSERT_EQ(server_.ReadLineStartingWith("JOIN"), "JOIN #trivia");
    server_.Write(":" + nick + "!u@h JOIN #trivia\r\n");
    // Waiting for this notice also discards those before it, such as the ones about connecting, so
    // a later HasNotice sees what came after the join.
    ASSERT_TRUE(Heard().TakeNotice("Joined #trivia")) << "the client did not see its join";
  }
  // A round trip through the client: everything written before has been handled.
  void Sync() {
    // The PING is traffic from the server too, so it restarts the client's quiet spell. The
    // keepalive tests use it for that.
    server_.Write("PING :sync\r\n");
    ASSERT_EQ(server_.ReadLineStartingWith("PONG"), "PONG sync");
  }
  void ExpectNothingMore() {
    // This waits in real time, whatever the manual clock says. The message below is evaluated only
    // if a line did come, so the empty optional is not read.
    const auto line = server_.ReadLine(NothingComes);
    EXPECT_FALSE(line) << "the client sent: " << *line;
  }

  quizzle::testing::LineServer server_;
  std::unique_ptr<IrcClientHarness> client_;
};

// Reads with plain ReadLine, so the order is checked as well: PASS has to come before NICK and
// USER for the server to take it into account. The real name contains a space and so needs the
// leading colon.
TEST_F(IrcClientTest, IntroducesItselfAsTheProgramSays) {
  IrcSettings settings = Settings();
  settings.password = "s3cret";
  Start(settings);
  ASSERT_TRUE(server_.Accept());
  EXPECT_EQ(server_.ReadLine(), "PASS s3cret");
  EXPECT_EQ(server_.ReadLine(), "NICK Quizzle");
  EXPECT_EQ(server_.ReadLine(), "USER ident 0 * :Real Name");
}

TEST_F(IrcClientTest, AnswersPingAndSurvivesMalformedAndOverlongLines) {
  Start();
  Register();
  server_.Write("PING :token 1\r\n");
  // The token comes back with its colon because it contains a space; the one-word token in Sync
  // comes back without.
  EXPECT_EQ(server_.ReadLine(), "PONG :token 1");
  // An empty line, a prefix without a command, a five-digit numeric and a line of 40000 bytes:
  // none may end the connection or upset the lines that follow.
  server_.Write("\r\n:only-a-prefix\r\n:x 12345 y\r\n" + std::string(40000, 'x') + "\r\n");
  // The length is given because the text starts with NUL bytes, where a plain C string would end:
  // 2 NULs, 7 letters and CR LF make 11.
  server_.Write(std::string("\0\0garbage\r\n", 11));
  server_.Write(":Bot!b@h PRIVMSG #trivia :Q #1: still heard\n");  // a bare LF ends a line too
  const auto events = Heard().EventsAfterWaiting(1);
  // The chat line was written last, so being the single event also shows that the malformed lines
  // before it produced none.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].eventId, hosting::event_id::Talk);
  EXPECT_EQ(events[0].message, "Q #1: still heard");
}

TEST_F(IrcClientTest, ReadsLinesThatAreNotUtf8InTheFallbackAndTakesALoneCrAsALineEnd) {
  Start();
  Register();
  // The settings leave the fallback at its default, so this also pins that default: 0x80 must come
  // out as the euro sign.
  server_.Write(":Bot!b@h PRIVMSG #trivia :Caf\xe9 \x80uro\r\n");                     // Windows-1252
  server_.Write(":Bot!b@h PRIVMSG #trivia :Cr\xc3\xa8me\r\n");                        // UTF-8, kept
  server_.Write(":Bot!b@h PRIVMSG #trivia :one\r:Bot!b@h PRIVMSG #trivia :two\r\n");  // lone CR
  std::vector<std::string> messages;
  for (const hosting::ChatEvent& event : Heard().EventsAfterWaiting(4)) messages.push_back(event.message);
  EXPECT_EQ(messages, (std::vector<std::string>{"Caf\xc3\xa9 \xe2\x82\xacuro", "Cr\xc3\xa8me", "one", "two"}));
}

TEST_F(IrcClientTest, KeepsEveryLineThatArrivesWhileACallBlocks) {
  auto& client = Start();
  Register();
  // Blocks the client's own thread while both lines reach the socket, so they are likely to be
  // waiting together when it reads again. Each must still become its own event, in order.
  client.OnClientThread([&] {
    server_.Write(":Bot!b@h PRIVMSG #trivia :one\r\n:Bot!b@h PRIVMSG #trivia :two\r\n");
    std::this_thread::sleep_for(50ms);
    return 0;
  });
  std::vector<std::string> messages;
  for (const hosting::ChatEvent& event : Heard().EventsAfterWaiting(2)) messages.push_back(event.message);
  EXPECT_EQ(messages, (std::vector<std::string>{"one", "two"}));
}

// Goes through three states: not connected, registered but not joined, and joined. The first
// channel line the server then reads is "four", which shows that the two refused lines were not
// kept and sent later.
TEST_F(IrcClientTest, SendsChannelLinesAndEmotesOnlyWhileInTheChannel) {
  auto& client = Start();
  EXPECT_FALSE(client.Send("before connecting"));
  ASSERT_TRUE(server_.Accept());
  ASSERT_EQ(server_.ReadLineStartingWith("NICK"), "NICK Quizzle");
  server_.Write(":srv 001 Quizzle :Welcome\r\n");
  ASSERT_EQ(server_.ReadLineStartingWith("JOIN"), "JOIN #trivia");
  EXPECT_FALSE(client.Send("registered, not joined yet"));
  server_.Write(":Quizzle!u@h JOIN #trivia\r\n");
  ASSERT_TRUE(Heard().TakeNotice("Joined #trivia"));
  EXPECT_TRUE(client.Send("four"));
  EXPECT_TRUE(client.OnClientThread([&] { return client.Client().SendLine("waves", true); }));
  EXPECT_EQ(server_.ReadLine(), "PRIVMSG #trivia four");
  // An emote is a CTCP ACTION, wrapped in 0x01 bytes. The literal is split because the hex escape
  // would otherwise take in the "AC" of ACTION as further digits.
  EXPECT_EQ(server_.ReadLine(), "PRIVMSG #trivia :\x01"
                                "ACTION waves\x01");
}

// The client's thread is busy from the hang-up until SendLine, so no read handler can report the
// close in between. SendLine has to find out by itself that the connection is gone, or the line
// would be lost while counted as sent.
TEST_F(IrcClientTest, SaysALineWasNotSentWhenTheServerHungUpDuringABlockingCall) {
  auto& client = Start();
  Register();
  // The host thread is held while the server goes away; then a line is sent.
  const bool sent = client.OnClientThread([&] {
    server_.Drop();
    std::this_thread::sleep_for(50ms);
    return client.Client().SendLine("four", false);
  });
  EXPECT_FALSE(sent) << "a line to a closed connection was taken as sent";
}

TEST_F(IrcClientTest, ReconnectsAfterPausesThatDoubleUpToAMinuteAndStartAgainOnceRegistered) {
  auto& client = Start();
  Register();
  // The pause doubles up to 32 s; the next would be 64 s and is held at 60 s.
  const std::chrono::seconds pauses[] = {1s, 2s, 4s, 8s, 16s, 32s, 60s, 60s};
  // After the first drop the server accepts each connection but does not welcome the client, so
  // the connections count as failures and the pause keeps growing. A connection alone must not
  // reset it.
  for (const auto pause : pauses) {
    SCOPED_TRACE("pause " + std::to_string(pause.count()) + " s");
    server_.Drop();
    ASSERT_TRUE(Heard().TakeNotice("trying again in " + std::to_string(pause.count()) + " s"));
    // Stopping 1 ms short and then adding that 1 ms pins the pause exactly, without waiting in
    // real time.
    client.Advance(pause - 1ms);
    EXPECT_FALSE(Heard().HasNotice("Connecting")) << "reconnected before the pause was over";
    client.Advance(1ms);
    ASSERT_TRUE(Heard().TakeNotice("Connecting"));
    ASSERT_TRUE(server_.Accept()) << "no reconnection";
  }
  // Registering shows the server works again: the next pause is the first one.
  ASSERT_EQ(server_.ReadLineStartingWith("NICK"), "NICK Quizzle");
  server_.Write(":srv 001 Quizzle :Welcome\r\n");
  ASSERT_EQ(server_.ReadLineStartingWith("JOIN"), "JOIN #trivia");
  // Dropped after the welcome but before the join is confirmed, so it is registering, not joining,
  // that resets the pause.
  server_.Drop();
  EXPECT_TRUE(Heard().TakeNotice("trying again in 1 s"));
}

TEST_F(IrcClientTest, PingsAfterNinetySecondsOfSilenceAndDropsAServerSilentAMinuteMore) {
  auto& client = Start();
  Register();
  // Anything from the server is a sign of life and starts the quiet spell again.
  client.Advance(80s);
  Sync();
  // By now 80 s had passed before Sync. If Sync did not restart the count, the PING would already
  // go out 10 s into this step.
  client.Advance(90s - 1ms);
  ExpectNothingMore();
  client.Advance(1ms);
  EXPECT_EQ(server_.ReadLine(), "PING tok-en");
  // The reply limit runs from the PING, so a silent server is dropped 150 s after its last line:
  // 90 s of quiet and 60 s of waiting.
  client.Advance(60s - 1ms);
  EXPECT_FALSE(Heard().HasNotice("no reply")) << "dropped before the reply limit";
  client.Advance(1ms);
  EXPECT_TRUE(Heard().TakeNotice("no reply from the server within 60 s; trying again in 1 s"));
  client.Advance(1s);
  EXPECT_TRUE(server_.Accept()) << "no reconnection after the PING went unanswered";
}

// In the first round the answer is the PING from Sync, since anything the server sends counts as
// life. In the second, a real PONG arrives while the host thread is blocked.
TEST_F(IrcClientTest, KeepsAConnectionWhoseServerAnswersTheKeepalive) {
  auto& client = Start();
  Register();
  struct Round {
    const char* name;
    bool hostHeld;  // the host thread is held past the reply limit while the answer arrives
  };
  for (const Round round : {Round{"prompt answer", false}, Round{"answer during a blocking call", true}}) {
    SCOPED_TRACE(round.name);
    client.Advance(90s);
    ASSERT_EQ(server_.ReadLine(), "PING tok-en");
    if (round.hostHeld) {
      client.OnClientThread([&] {
        server_.Write(":srv PONG srv :tok-en\r\n");
        std::this_thread::sleep_for(20ms);
        // Outlasts the 60 s reply limit with the PONG already in the socket. When the thread is
        // free again, the limit has passed and the answer is there but unread, so the client must
        // look at what has arrived before it calls the server silent.
        client.Clock().Hold(61s);
        return 0;
      });
    }
    Sync();
    // Covers the full reply limit but stays under the 90 s of quiet, so no new keepalive is due
    // and a drop here could come only from the one already answered.
    client.Advance(60s);
    EXPECT_FALSE(Heard().HasNotice("no reply")) << "the client dropped a server that answered";
    Sync();  // the next quiet spell starts here
  }
}

// A server that refuses each nick with `refusals` in turn, then welcomes the client.
struct NickCase {
  const char* name;
  std::string wanted;
  std::vector<std::string> refusals;  // the numerics, one for each nick offered
  std::vector<std::string> offered;   // the nicks offered, in order
  std::string notice;                 // the notice after the first refusal
};

// Suffixes replace the end of a nick when there is no room to append. For the 13 letters of
// QuizzleTheBot the length is taken as 9: QuizzleTh, then 8 letters and "_" for QuizzleT_, then 7
// letters and "_2" for Quizzle_2. Quizzle has 7, so it first grows to Quizzle_ and Quizzle_2.
TEST_F(IrcClientTest, OffersDistinctNicksThatFitTheServer) {
  const NickCase cases[] = {
      {"taken",
       "Quizzle",
       {"433", "433", "433"},
       {"Quizzle", "Quizzle_", "Quizzle_2", "Quizzle_3"},
       "The nick Quizzle is taken; trying Quizzle_"},
      {"collision and nick delay",
       "Quizzle",
       {"436", "437"},
       {"Quizzle", "Quizzle_", "Quizzle_2"},
       "The nick Quizzle collided with another user's; trying Quizzle_"},
      // Too long for a server whose length is not known yet: cut to what every server takes.
      {"too long",
       "QuizzleTheBot",
       {"432", "433", "433"},
       {"QuizzleTheBot", "QuizzleTh", "QuizzleT_", "Quizzle_2"},
       "The nick QuizzleTheBot is too long for the server; trying QuizzleTh"},
  };
  for (const NickCase& c : cases) {
    SCOPED_TRACE(c.name);
    IrcSettings settings = Settings();
    settings.nick = c.wanted;
    Start(settings);
    ASSERT_TRUE(server_.Accept());
    // There is one more nick offered than there are refusals, so the last offer goes unanswered
    // here and is welcomed after the loop.
    for (std::size_t i = 0; i < c.offered.size(); ++i) {
      ASSERT_EQ(server_.ReadLineStartingWith("NICK"), "NICK " + c.offered[i]);
      if (i < c.refusals.size()) server_.Write(":srv " + c.refusals[i] + " * " + c.offered[i] + " :No\r\n");
    }
    EXPECT_TRUE(Heard().TakeNotice(c.notice)) << "expected: " << c.notice;
    server_.Write(":srv 001 " + c.offered.back() + " :Welcome\r\n");
    EXPECT_EQ(server_.ReadLineStartingWith("JOIN"), "JOIN #trivia");
    // A zero limit just looks at the present state: being welcomed after refusals must not count
    // as giving up.
    EXPECT_EQ(Heard().GaveUp(0ms), std::nullopt);
    // Ends this client before the next round, so the server's next Accept cannot meet a leftover
    // connection.
    client_.reset();
  }
}

TEST_F(IrcClientTest, CutsNicksToTheLengthTheServerAnnouncedOnTheNextConnection) {
  IrcSettings settings = Settings();
  settings.nick = "QuizzleBot";
  auto& client = Start(settings);
  ASSERT_TRUE(server_.Accept());
  ASSERT_EQ(server_.ReadLineStartingWith("NICK"), "NICK QuizzleBot");
  // The 005 line with NICKLEN comes after the welcome, too late for the nick of this connection.
  // With a length of 8, the next one offers QuizzleB, then Quizzle_ (7 and 1), then Quizzl_2 (6
  // and 2).
  server_.Write(":srv 001 QuizzleBot :Welcome\r\n:srv 005 QuizzleBot CHANTYPES=# NICKLEN=8 :are supported\r\n");
  // Makes sure the client has handled the 005 before the connection goes; otherwise the length
  // might not be known on reconnecting.
  Sync();
  server_.Drop();
  ASSERT_TRUE(Heard().TakeNotice("trying again in 1 s"));
  client.Advance(1s);
  ASSERT_TRUE(server_.Accept());
  EXPECT_EQ(server_.ReadLineStartingWith("NICK"), "NICK QuizzleB");
  server_.Write(":srv 433 * QuizzleB :in use\r\n");
  EXPECT_EQ(server_.ReadLineStartingWith("NICK"), "NICK Quizzle_");
  server_.Write(":srv 433 * Quizzle_ :in use\r\n");
  EXPECT_EQ(server_.ReadLineStartingWith("NICK"), "NICK Quizzl_2");
}

TEST_F(IrcClientTest, GivesUpOnWhatTryingAgainCannotMend) {
  struct Case {
    const char* name;
    std::string nick;
    std::vector<std::string> replies;  // after the client's NICK; "NICK" waits for the next one
    std::string reason;
  };
  std::vector<std::string> tenRefusals;
  // Builds ten pairs of "wait for a NICK" and "refuse it". The refusals name x and not the nick
  // offered, yet the reason must list the real ones, so the client has to keep its own record of
  // what it tried.
  for (int i = 0; i < 10; ++i) tenRefusals.insert(tenRefusals.end(), {"NICK", ":srv 433 * x :in use"});
  // A 432 is not always final: QuizzleTheBot above is shortened and offered again, but Quiz*le has
  // just 7 characters, so length cannot be the trouble and the client gives up. In the first
  // password case an ERROR follows the 464, and the reason must still be the text of the 464.
  const Case cases[] = {
      {"no nick free after ten", "Quizzle", tenRefusals,
       "No nick the server takes: tried Quizzle, Quizzle_, Quizzle_2, Quizzle_3, Quizzle_4, Quizzle_5, Quizzle_6, "
       "Quizzle_7, Quizzle_8, Quizzle_9; choose another with --nick."},
      {"erroneous nick",
       "Quiz*le",
       {"NICK", ":srv 432 * Quiz*le :Erroneous nickname"},
       "The server refuses the nick Quiz*le (Erroneous nickname); choose another with --nick."},
      {"wrong password",
       "Quizzle",
       {"NICK", ":srv 464 Quizzle :Password incorrect", "ERROR :Access denied"},
       "The server refused the password: Password incorrect."},
      {"wrong password, said as an error",
       "Quizzle",
       {"NICK", "ERROR :Access denied: Bad password?"},
       "The server refused the password: Access denied: Bad password?."},
      {"bad channel name",
       "Quizzle",
       {"NICK", ":srv 001 Quizzle :Hi", ":srv 403 Quizzle #trivia :No such channel"},
       "Cannot join #trivia: No such channel; check --channel."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IrcSettings settings = Settings();
    settings.nick = c.nick;
    settings.password = "wrong";
    auto& client = Start(settings);
    ASSERT_TRUE(server_.Accept());
    for (const std::string& reply : c.replies) {
      if (reply == "NICK") {
        ASSERT_TRUE(server_.ReadLineStartingWith("NICK"));
      } else {
        server_.Write(reply + "\r\n");
      }
    }
    EXPECT_EQ(Heard().GaveUp(), c.reason);
    EXPECT_EQ(server_.ReadLineStartingWith("NICK", NothingComes), std::nullopt) << "tried again after giving up";
    // Ten minutes is far beyond the longest reconnection pause of 60 s, so a retry still pending
    // would show.
    client.Advance(10min);
    EXPECT_FALSE(server_.Accept(NothingComes)) << "reconnected after giving up";
    client_.reset();
  }
}

TEST_F(IrcClientTest, RejoinsAfterAKickWithGrowingPausesAndSaysWhy) {
  auto& client = Start();
  Register();
  // Unlike the reconnection pause, this one is not reset by success: the client is back in the
  // channel after 1 s, yet the next kick costs 2 s and the one after the loop 4 s.
  for (const auto pause : {1s, 2s}) {
    server_.Write(":Op!o@h KICK #trivia Quizzle :no bots\r\n");
    EXPECT_TRUE(Heard().TakeNotice("Kicked from #trivia by Op (no bots); joining again in " +
                                   std::to_string(pause.count()) + " s"));
    // The connection is still up here, so the refusal comes from being out of the channel and not
    // from a lost server.
    EXPECT_FALSE(client.Send("hello")) << "a line was taken as sent while out of the channel";
    client.Advance(pause - 1ms);
    ExpectNothingMore();
    client.Advance(1ms);
    ASSERT_EQ(server_.ReadLine(), "JOIN #trivia");
    server_.Write(":Quizzle!u@h JOIN #trivia\r\n");
    ASSERT_TRUE(Heard().TakeNotice("Joined #trivia"));
    EXPECT_TRUE(client.Send("hello"));
    EXPECT_EQ(server_.ReadLine(), "PRIVMSG #trivia hello");
  }
  // A refused join shows the server's reason and is tried again too.
  server_.Write(":Op!o@h KICK #trivia Quizzle :again\r\n");
  ASSERT_TRUE(Heard().TakeNotice("joining again in 4 s"));
  client.Advance(4s);
  ASSERT_EQ(server_.ReadLine(), "JOIN #trivia");
  // 474 means banned from the channel. The refusal counts as one more failure in the same series,
  // so the pause goes from 4 s to 8 s.
  server_.Write(":srv 474 Quizzle #trivia :Cannot join channel (+b)\r\n");
  EXPECT_TRUE(Heard().TakeNotice("Cannot join #trivia: Cannot join channel (+b); joining again in 8 s"));
}

TEST_F(IrcClientTest, StaysOutAfterAKickWhenToldNotToRejoin) {
  IrcSettings settings = Settings();
  settings.rejoin = false;
  auto& client = Start(settings);
  Register();
  server_.Write(":Op!o@h KICK #trivia Quizzle :bye\r\n");
  EXPECT_TRUE(Heard().TakeNotice("Kicked from #trivia by Op (bye); not joining again (--no-rejoin)."));
  // The longest wait seen in these tests is a minute, so a rejoin still planned would have come
  // due within ten.
  client.Advance(10min);
  EXPECT_EQ(server_.ReadLineStartingWith("JOIN", NothingComes), std::nullopt);
}

TEST_F(IrcClientTest, CountsAServerThatStopsReadingAsGone) {
  IrcSettings settings = Settings();
  // A small limit keeps the test short: one batch of 1000 PINGs is 408,000 bytes, and its PONGs
  // alone are several times 64 KiB.
  settings.writeQueueLimit = 64 * 1024;
  Start(settings);
  Register();
  // The server sends PINGs and never reads the PONGs: once the socket buffers are full, they
  // pile up in the client.
  const std::string pings = [] {
    std::string many;
    for (int i = 0; i < 1000; ++i) many += "PING :" + std::string(400, 'p') + "\r\n";
    return many;
  }();
  // How much the sockets buffer depends on the system, so batches are sent until the notice
  // appears, 200 at most. HasNotice leaves the notice in the queue for TakeNotice below.
  for (int round = 0; round < 200 && !Heard().HasNotice("stopped reading"); ++round) server_.Write(pings);
  EXPECT_TRUE(Heard().TakeNotice("the server has stopped reading", 1s));
}

TEST_F(IrcClientTest, SaysGoodbyeButClosesWithinTwoSecondsWhenTheServerDoesNotTakeIt) {
  struct Case {
    const char* name;
    bool serverReads;
  };
  for (const Case c : {Case{"server reads", true}, Case{"server stopped reading", false}}) {
    SCOPED_TRACE(c.name);
    IrcSettings settings = Settings();
    // Large enough that the PONGs for 40 batches, about 16 MB, do not count as a server that
    // stopped reading. The close must come from the goodbye's own time limit.
    settings.writeQueueLimit = 64 * 1024 * 1024;
    auto& client = Start(settings);
    Register();
    if (!c.serverReads) {
      // PONGs for these fill the socket buffers, and the goodbye waits behind them in the client.
      const std::string pings = [] {
        std::string many;
        for (int i = 0; i < 1000; ++i) many += "PING :" + std::string(400, 'p') + "\r\n";
        return many;
      }();
      for (int round = 0; round < 40; ++round) server_.Write(pings);
    }
    client.OnClientThread([&] {
      client.Client().Stop("bye");
      return 0;
    });
    // Moved only for the server that does not read. With one that does, the client has to close
    // once the goodbye is out, without the clock's help.
    if (!c.serverReads) client.Advance(2s);
    // Now the server reads whatever reached it, until ReadLine yields nothing. In the second case
    // the QUIT was still queued behind the PONGs when the client closed, so it must not turn up.
    bool saidGoodbye = false;
    while (const auto line = server_.ReadLine()) saidGoodbye = saidGoodbye || *line == "QUIT bye";
    EXPECT_EQ(saidGoodbye, c.serverReads) << "the connection stayed open until the server read the goodbye";
    client_.reset();
  }
}

}  // namespace
}  // namespace quizzle::chathost
