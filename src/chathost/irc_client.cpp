#include "chathost/irc_client.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ssl.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <deque>
#include <optional>

#include "chathost/irc_nick.h"
#include "chathost/sasl_login.h"
#include "chathost/tls_failure.h"
#include "hosting/irc_line.h"
#include "hosting/outgoing_text.h"
#include "platform/lower_case.h"
#include "platform/text_cuts.h"
#include "platform/utf16.h"

namespace quizzle::chathost {
namespace {

using Tcp = asio::ip::tcp;
using TlsStream = asio::ssl::stream<Tcp::socket>;
using namespace std::chrono_literals;

constexpr std::chrono::seconds FirstPause = 1s;
constexpr std::chrono::seconds LongestPause = 60s;
// Lines longer than this (tags included) are dropped whole; servers send at most about 8.5 kB.
constexpr std::size_t LongestAcceptedLine = 16 * 1024;
// A silence timer that fires later than this was held up with the whole loop (the process stopped,
// say), and the loop gets this long again to read whatever arrived meanwhile before the silence
// counts.
constexpr auto LoopHoldUp = 50ms;
constexpr auto QuitWait = 2s;

std::string Seconds(std::chrono::milliseconds length) {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(length).count()) + " s";
}

// Replies that refuse a JOIN; the channel is their second parameter.
bool RefusesJoin(std::string_view command) {
  for (const std::string_view refusal : {"403", "405", "437", "471", "473", "474", "475", "476", "477", "479", "489"})
    if (command == refusal) return true;
  return false;
}

// Refusals that say the name itself is wrong: no use asking again.
bool BadChannelName(std::string_view command) { return command == "403" || command == "476" || command == "479"; }

}  // namespace

class IrcClient::Connection {
 public:
  Connection(asio::io_context& io, IrcSettings settings, IrcListener& listener, IrcClock* clock)
      : io_(io),
        settings_(std::move(settings)),
        listener_(listener),
        ownClock_(clock == nullptr ? MakeSteadyClock(io) : nullptr),
        clock_(clock == nullptr ? *ownClock_ : *clock),
        tlsContext_(asio::ssl::context::tls_client),
        resolver_(io),
        pauseTimer_(clock_.MakeTimer()),
        silenceTimer_(clock_.MakeTimer()),
        attemptTimer_(clock_.MakeTimer()),
        rejoinTimer_(clock_.MakeTimer()),
        nicks_(settings_.nick) {
    tlsContext_.set_default_verify_paths();
  }

  void Connect() {
    if (stopping_) return;
    registered_ = inChannel_ = false;
    nicks_.Restart();
    nick_ = nicks_.Current();
    rejoinPause_ = FirstPause;
    // Handlers of the previous connection that are still queued see the new generation and stop.
    const unsigned generation = ++generation_;
    writing_ = false;
    writes_.clear();
    queuedBytes_ = 0;
    stream_ = std::make_unique<TlsStream>(io_, tlsContext_);
    handshaking_ = false;
    listener_.OnConnectionNotice("Connecting to " + settings_.server + " port " + std::to_string(settings_.port) +
                                 (settings_.tls ? " (TLS)" : "") + " ...");
    attemptTimer_->Start(settings_.attemptLimit, [this] {
      Lost(handshaking_ ? "no TLS handshake within " + Seconds(settings_.attemptLimit) +
                              " (is this a plain port? --no-tls connects without)"
                        : "no connection within " + Seconds(settings_.attemptLimit));
    });
    resolver_.async_resolve(settings_.server, std::to_string(settings_.port),
                            [this, generation](std::error_code error, Tcp::resolver::results_type endpoints) {
                              if (generation != generation_) return;
                              if (error) return Lost("cannot resolve " + settings_.server, error);
                              asio::async_connect(stream_->next_layer(), endpoints,
                                                  [this, generation](std::error_code e, const Tcp::endpoint&) {
                                                    if (generation == generation_) Connected(e);
                                                  });
                            });
  }

  void Stop(std::string_view quitMessage) {
    stopping_ = true;
    CancelTimers();
    resolver_.cancel();
    if (!stream_ || !stream_->next_layer().is_open()) return;
    if (registered_) {
      closeAfterWrites_ = true;
      Queue(hosting::FormatIrcLine("QUIT", {std::string(quitMessage)}));
      // A server that does not take the goodbye must not keep chathost from ending.
      attemptTimer_->Start(QuitWait, [this] { Close(); });
    } else {
      Close();
    }
  }

  const std::string& Nick() const { return nick_; }

  std::size_t LineRoom(bool emote) const { return hosting::ChatTextRoom(Nick(), settings_.channel, emote); }

  bool SendLine(std::string_view text, bool emote) {
    if (!registered_ || !inChannel_ || PeerHasHungUp()) return false;
    Queue(
        hosting::FormatIrcLine("PRIVMSG", {settings_.channel, emote ? hosting::ActionText(text) : std::string(text)}));
    return registered_;  // false when the line was one too many for a server that stopped reading
  }

 private:
  void Connected(std::error_code error) {
    if (error) return Lost("cannot connect", error);
    if (!settings_.tls) return Register();
    RequireCertificateFor(stream_->native_handle(), settings_.server);
    handshaking_ = true;
    stream_->async_handshake(asio::ssl::stream_base::client, [this, generation = generation_](std::error_code e) {
      if (generation != generation_) return;
      handshaking_ = false;
      if (!e) return Register();
      const TlsFailure failure = DescribeTlsFailure(stream_->native_handle(), e, settings_.server);
      if (failure.certificate) return GiveUp("Cannot connect to " + settings_.server + ": " + failure.text + ".");
      Lost(failure.text);
    });
  }

  void Register() {
    attemptTimer_->Cancel();
    pending_.clear();
    skippingOverlong_ = false;
    if (!settings_.saslUser.empty()) {
      sasl_.emplace(settings_.saslUser, settings_.password);
      for (const std::string& line : SaslLogin::Opening()) Queue(line);
    } else if (!settings_.password.empty()) {
      Queue(hosting::FormatIrcLine("PASS", {settings_.password}));
    }
    Queue(hosting::FormatIrcLine("NICK", {Nick()}));
    Queue(hosting::FormatIrcLine("USER", {settings_.identity.userName, "0", "*", settings_.identity.realName}));
    AwaitSilence(settings_.keepalive.quiet, &Connection::PingQuietServer);
    Read();
  }

  // Runs `then` once nothing has come from the server for `length` of waiting. Anything heard
  // starts the wait again; a wait that ends while the loop was held up is extended.
  void AwaitSilence(std::chrono::milliseconds length, void (Connection::*then)()) {
    if (stopping_) return;
    silenceTimer_->Start(length, [this, then] {
      if (clock_.Now() - silenceTimer_->Expiry() > LoopHoldUp) return AwaitSilence(LoopHoldUp, then);
      (this->*then)();
    });
  }

  void PingQuietServer() {
    Queue(hosting::FormatIrcLine("PING", {settings_.identity.keepaliveToken}));
    AwaitSilence(settings_.keepalive.replyLimit, &Connection::DropSilentServer);
  }

  void DropSilentServer() { Lost("no reply from the server within " + Seconds(settings_.keepalive.replyLimit)); }

  template <typename Operation>
  void OnStream(Operation operation) {
    if (settings_.tls) {
      operation(*stream_);
    } else {
      operation(stream_->next_layer());
    }
  }

  void Read() {
    OnStream([this, generation = generation_](auto& stream) {
      stream.async_read_some(asio::buffer(readBuffer_), [this, generation](std::error_code error, std::size_t n) {
        if (generation != generation_) return;
        if (error) return Lost("connection lost", error);
        Received(std::string_view(readBuffer_.data(), n));
        if (generation != generation_) return;
        // Started after the lines were handled, so time spent in their calls is not silence.
        AwaitSilence(settings_.keepalive.quiet, &Connection::PingQuietServer);
        Read();
      });
    });
  }

  void Received(std::string_view bytes) {
    const unsigned generation = generation_;
    pending_.append(bytes);
    // CR alone ends a line too, as servers treat it; the LF of a CR LF then ends an empty one.
    for (auto end = pending_.find_first_of("\r\n"); end != std::string::npos; end = pending_.find_first_of("\r\n")) {
      const std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      if (std::exchange(skippingOverlong_, false) || line.empty()) continue;
      if (const auto message = hosting::ParseIrcLine(DecodeIncomingLine(line, settings_.fallbackEncoding)))
        Handle(*message);
      if (generation != generation_) return;  // the connection ended on this line
    }
    if (pending_.size() > LongestAcceptedLine) {
      pending_.clear();
      skippingOverlong_ = true;
    }
  }

  void Handle(const hosting::IrcMessage& message) {
    const std::string& command = message.command;
    const auto param = [&](std::size_t i) { return i < message.params.size() ? message.params[i] : std::string(); };
    const std::string reason = message.params.empty() ? std::string() : message.params.back();
    if (command == "PING") return Queue(hosting::FormatIrcLine("PONG", {param(0)}));
    if (sasl_ && !sasl_->Done()) {
      if (command == "001") return GiveUp("The server let chathost in without the SASL login --sasl-user asks for.");
      SaslLogin::Step step = sasl_->Handle(message);
      if (step.failure) return GiveUp(*step.failure);
      for (const std::string& line : step.send) Queue(line);
    }
    if (command == "001") {
      registered_ = true;
      pause_ = FirstPause;
      if (!param(0).empty()) nick_ = param(0);
      return Join();
    }
    if (command == "005") return ReadNickLength(message);
    if (!registered_ && (command == "432" || command == "433" || command == "436" || command == "437"))
      return NickRefused(command, reason);
    if (command == "464") return GiveUp("The server refused the password: " + reason + ".");
    if (RefusesJoin(command) && hosting::SameIrcName(param(1), settings_.channel)) return JoinRefused(command, reason);
    if (command == "ERROR" && RefusesPassword(param(0)))
      return GiveUp("The server refused the password: " + param(0) + ".");
    if (command == "ERROR") return listener_.OnConnectionNotice("Server says: " + param(0));
    const bool fromUs = hosting::SameIrcName(message.Nick(), Nick());
    if (command == "NICK" && fromUs) nick_ = param(0);
    if (command == "JOIN" && fromUs && hosting::SameIrcName(param(0), settings_.channel)) {
      inChannel_ = true;
      joinedAt_ = clock_.Now();
      listener_.OnConnectionNotice("Joined " + param(0) + " as " + Nick());
    }
    if (command == "KICK" && hosting::SameIrcName(param(0), settings_.channel) &&
        hosting::SameIrcName(param(1), Nick()))
      Kicked(std::string(message.Nick()), param(2));
    if (const auto event = hosting::ToChatEvent(message, Nick(), settings_.channel); event && !fromUs)
      listener_.OnChatEvent(*event);
  }

  void ReadNickLength(const hosting::IrcMessage& message) {
    for (const std::string& token : message.params) {
      if (!token.starts_with("NICKLEN=")) continue;
      if (const std::size_t limit = std::strtoul(token.c_str() + 8, nullptr, 10); limit > 0) nicks_.SetLimit(limit);
    }
  }

  void NickRefused(const std::string& command, const std::string& reason) {
    const std::string refused = Nick();
    if (command == "432") {
      // Erroneous: too long for this server, or characters it does not take. Only the first
      // can be helped, and only a nick longer than every server takes can be too long.
      if (refused.size() <= ShortestNickLimit || (nicks_.Limit() && refused.size() <= *nicks_.Limit()))
        return GiveUp("The server refuses the nick " + refused + " (" + reason + "); choose another with --nick.");
      nicks_.SetLimit(ShortestNickLimit);
    }
    const std::string why = command == "432"   ? "is too long for the server"
                            : command == "436" ? "collided with another user's"
                            : command == "437" ? "is temporarily unavailable"
                                               : "is taken";
    if (!nicks_.Next())
      return GiveUp("No nick the server takes: tried " + platform::Joined(nicks_.Tried(), ", ") +
                    "; choose another with --nick.");
    nick_ = nicks_.Current();
    listener_.OnConnectionNotice("The nick " + refused + " " + why + "; trying " + nick_);
    Queue(hosting::FormatIrcLine("NICK", {Nick()}));
  }

  // Some servers (ngircd) refuse a wrong password with a bare ERROR instead of 464.
  bool RefusesPassword(std::string_view error) const {
    return !registered_ && !settings_.password.empty() &&
           platform::ContainsIgnoringCase(platform::FromUtf8(error), u"password");
  }

  void Join() { Queue(hosting::FormatIrcLine("JOIN", {settings_.channel})); }

  void JoinRefused(const std::string& command, const std::string& reason) {
    const std::string refusal = "Cannot join " + settings_.channel + ": " + reason;
    if (BadChannelName(command)) return GiveUp(refusal + "; check --channel.");
    AfterLeaving(refusal);
  }

  void Kicked(const std::string& by, const std::string& reason) {
    inChannel_ = false;
    // A stay of some length shows the kicks are not one after another: start short again.
    if (clock_.Now() - joinedAt_ > LongestPause) rejoinPause_ = FirstPause;
    AfterLeaving("Kicked from " + settings_.channel + " by " + by + " (" + reason + ")");
  }

  // Out of the channel against our will: say so, and join again after a growing pause.
  void AfterLeaving(const std::string& what) {
    if (!settings_.rejoin) return listener_.OnConnectionNotice(what + "; not joining again (--no-rejoin).");
    listener_.OnConnectionNotice(what + "; joining again in " + Seconds(rejoinPause_));
    rejoinTimer_->Start(rejoinPause_, [this] { Join(); });
    rejoinPause_ = std::min(rejoinPause_ * 2, LongestPause);
  }

  // A socket whose other end has closed: a line written to it would be lost.
  bool PeerHasHungUp() const {
    pollfd socket{stream_->next_layer().native_handle(), POLLRDHUP, 0};
    return ::poll(&socket, 1, 0) != 1 ? false : (socket.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
  }

  void Queue(std::string line) {
    line += "\r\n";
    queuedBytes_ += line.size();
    if (queuedBytes_ > settings_.writeQueueLimit)
      return Lost("the server has stopped reading (" + std::to_string(queuedBytes_) + " bytes waiting)");
    writes_.push_back(std::move(line));
    if (!writing_) WriteNext();
  }

  void WriteNext() {
    writing_ = true;
    OnStream([this, generation = generation_](auto& stream) {
      asio::async_write(stream, asio::buffer(writes_.front()), [this, generation](std::error_code error, std::size_t) {
        if (generation != generation_) return;
        writing_ = false;
        if (error) return Lost("cannot write to the server", error);
        queuedBytes_ -= writes_.front().size();
        writes_.pop_front();
        if (!writes_.empty()) return WriteNext();
        if (closeAfterWrites_) Close();
      });
    });
  }

  void CancelTimers() {
    pauseTimer_->Cancel();
    silenceTimer_->Cancel();
    attemptTimer_->Cancel();
    rejoinTimer_->Cancel();
  }

  void Close() {
    silenceTimer_->Cancel();
    rejoinTimer_->Cancel();
    attemptTimer_->Cancel();
    std::error_code ignored;
    stream_->next_layer().shutdown(Tcp::socket::shutdown_both, ignored);
    stream_->next_layer().close(ignored);
    registered_ = inChannel_ = false;
  }

  void EndConnection() {
    // The handlers still queued for this connection must not act on it any more.
    ++generation_;
    attemptTimer_->Cancel();
    resolver_.cancel();
    if (stream_ && stream_->next_layer().is_open()) Close();
  }

  void Lost(const std::string& what, std::error_code error = {}) {
    EndConnection();
    if (stopping_) return;
    listener_.OnConnectionNotice(what + (error ? " (" + error.message() + ")" : "") + "; trying again in " +
                                 Seconds(pause_));
    pauseTimer_->Start(pause_, [this] { Connect(); });
    pause_ = std::min(pause_ * 2, LongestPause);
  }

  void GiveUp(const std::string& why) {
    EndConnection();
    if (std::exchange(stopping_, true)) return;
    CancelTimers();
    listener_.OnGaveUp(why);
  }

  asio::io_context& io_;
  IrcSettings settings_;
  IrcListener& listener_;
  std::unique_ptr<IrcClock> ownClock_;
  IrcClock& clock_;
  asio::ssl::context tlsContext_;
  Tcp::resolver resolver_;
  std::unique_ptr<IrcClock::Timer> pauseTimer_;  // before reconnecting
  std::unique_ptr<IrcClock::Timer> silenceTimer_;
  std::unique_ptr<IrcClock::Timer> attemptTimer_;  // limits resolving, connecting, handshaking
  std::unique_ptr<IrcClock::Timer> rejoinTimer_;
  std::unique_ptr<TlsStream> stream_;
  std::array<char, 4096> readBuffer_{};
  std::string pending_;
  bool skippingOverlong_ = false;
  std::deque<std::string> writes_;  // the front one is being written while writing_ is set
  std::size_t queuedBytes_ = 0;
  bool writing_ = false;
  bool handshaking_ = false;
  unsigned generation_ = 0;
  NickChooser nicks_;  // for the wanted nick; knows the server's nick length
  std::string nick_;   // the one we offered or have
  bool registered_ = false;
  std::optional<SaslLogin> sasl_;  // while registering with --sasl-user
  bool inChannel_ = false;
  IrcClock::TimePoint joinedAt_{};
  bool stopping_ = false;
  bool closeAfterWrites_ = false;
  std::chrono::seconds pause_ = FirstPause;
  std::chrono::seconds rejoinPause_ = FirstPause;
};

IrcClient::IrcClient(asio::io_context& io, IrcSettings settings, IrcListener& listener, IrcClock* clock)
    : connection_(std::make_unique<Connection>(io, std::move(settings), listener, clock)) {}
IrcClient::~IrcClient() = default;
void IrcClient::Start() { connection_->Connect(); }
void IrcClient::Stop(std::string_view quitMessage) { connection_->Stop(quitMessage); }
std::string IrcClient::Nick() const { return connection_->Nick(); }
std::size_t IrcClient::LineRoom(bool emote) const { return connection_->LineRoom(emote); }
bool IrcClient::SendLine(std::string_view text, bool emote) { return connection_->SendLine(text, emote); }

}  // namespace quizzle::chathost
