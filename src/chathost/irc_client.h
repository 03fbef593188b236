#pragma once
// The connection to an IRC server: registers, joins one channel, answers PING, picks another nick
// when ours is refused, pings a server that has gone quiet, rejoins after a kick, and reconnects
// with a growing pause when the connection drops or the server stays silent. What cannot get
// better by trying again (a refused password or certificate, no usable nick, a channel name the
// server rejects) ends the attempts. Runs on the io_context of the host thread: while a plug-in
// call blocks that thread, incoming lines wait in the socket and are read afterwards.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "chathost/asio_forward.h"
#include "chathost/chat_channel.h"
#include "chathost/incoming_text.h"
#include "chathost/irc_clock.h"
#include "hosting/irc_events.h"

namespace quizzle::chathost {

// A connection can die without a word (a router forgetting it), so silence is taken as a sign.
// Only time the host thread spends waiting counts as silence, not time it was held up (stopped).
struct IrcKeepalive {
  std::chrono::milliseconds quiet = std::chrono::seconds(90);       // nothing heard this long: send PING
  std::chrono::milliseconds replyLimit = std::chrono::seconds(60);  // then nothing this long: dropped
};

// How the program introduces itself: the USER line's user name and real name, and the token of
// its keepalive PING.
struct IrcIdentity {
  std::string userName = "chathost";
  std::string realName = "chathost";
  std::string keepaliveToken = "keepalive";
};

struct IrcSettings {
  std::string server = "127.0.0.1";
  std::uint16_t port = 6667;
  bool tls = false;
  std::string nick = "chathost";
  std::string channel = "#trivia";
  std::string password;  // the server password; empty for none. Never shown or logged.
  // Log in to this account with SASL PLAIN, with `password`, instead of sending it as the
  // server password; empty for none.
  std::string saslUser = {};
  IrcIdentity identity{};
  bool rejoin = true;  // join again after a kick or a refused join
  FallbackEncoding fallbackEncoding = FallbackEncoding::Windows1252;
  IrcKeepalive keepalive{};
  // Resolving, connecting and the TLS handshake together may take this long.
  std::chrono::milliseconds attemptLimit = std::chrono::seconds(30);
  // Bytes waiting to be written; a server that lets more pile up has stopped reading.
  std::size_t writeQueueLimit = 256 * 1024;
};

class IrcListener {
 public:
  virtual ~IrcListener() = default;
  virtual void OnChatEvent(const hosting::ChatEvent& event) = 0;
  // Connection state for the user: connecting, joined, lost, reconnecting.
  virtual void OnConnectionNotice(std::string_view text) = 0;
  // The client has stopped for good; `reason` says why and what to change.
  virtual void OnGaveUp(std::string_view reason) = 0;
};

class IrcClient final : public ChatChannel {
 public:
  // Without a clock, the steady clock of `io`.
  IrcClient(asio::io_context& io, IrcSettings settings, IrcListener& listener, IrcClock* clock = nullptr);
  ~IrcClient() override;
  IrcClient(const IrcClient&) = delete;
  IrcClient& operator=(const IrcClient&) = delete;

  void Start();
  // Says goodbye and closes; no reconnecting afterwards.
  void Stop(std::string_view quitMessage);

  std::string Nick() const override;
  std::size_t LineRoom(bool emote) const override;
  // True only when the line was handed to a connection that is up and in the channel.
  bool SendLine(std::string_view text, bool emote) override;

 private:
  class Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace quizzle::chathost
