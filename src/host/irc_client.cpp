#include "host/irc_client.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <array>
#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ssl.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <deque>

#include "host/irc_line.h"
#include "host/outgoing_text.h"

namespace quizzle::chathost {
namespace {

using Tcp = asio::ip::tcp;
using TlsStream = asio::ssl::stream<Tcp::socket>;
using namespace std::chrono_literals;

constexpr auto FirstPause = 1s;
constexpr auto LongestPause = 60s;
// Lines longer than this (tags included) are dropped whole; servers send at most about 8.5 kB.
constexpr std::size_t LongestAcceptedLine = 16 * 1024;
// A silence timer that fires later than this was held up by a blocking call, and the loop gets
// this long again to read whatever arrived meanwhile before the silence counts.
constexpr auto LoopHoldUp = 50ms;
constexpr std::string_view KeepalivePing = "PING :quizzle-keepalive";

}  // namespace

class IrcClient::Connection {
 public:
  Connection(asio::io_context& io, IrcSettings settings, IrcListener& listener)
      : io_(io),
        settings_(std::move(settings)),
        listener_(listener),
        tlsContext_(asio::ssl::context::tls_client),
        resolver_(io),
        pauseTimer_(io),
        silenceTimer_(io),
        nick_(settings_.nick) {
    tlsContext_.set_default_verify_paths();
  }

  void Connect() {
    if (stopping_) return;
    registered_ = false;
    nick_ = settings_.nick;
    // Handlers of the previous connection that are still queued see the new generation and stop.
    ++generation_;
    writing_ = false;
    writes_.clear();
    stream_ = std::make_unique<TlsStream>(io_, tlsContext_);
    listener_.OnConnectionNotice("Connecting to " + settings_.server + " port " + std::to_string(settings_.port) +
                                 (settings_.tls ? " (TLS)" : "") + " ...");
    resolver_.async_resolve(settings_.server, std::to_string(settings_.port),
                            [this](std::error_code error, Tcp::resolver::results_type endpoints) {
                              if (error) return Lost("cannot resolve " + settings_.server, error);
                              asio::async_connect(stream_->next_layer(), endpoints,
                                                  [this](std::error_code e, const Tcp::endpoint&) { Connected(e); });
                            });
  }

  void Stop(std::string_view quitMessage) {
    stopping_ = true;
    pauseTimer_.cancel();
    EndSilenceWait();
    resolver_.cancel();
    if (!stream_ || !stream_->next_layer().is_open()) return;
    if (registered_) {
      closeAfterWrites_ = true;
      Queue(FormatIrcLine("QUIT", {std::string(quitMessage)}));
    } else {
      Close();
    }
  }

  std::string Nick() const { return nick_; }

  std::size_t LineRoom(bool emote) const { return ChatTextRoom(nick_, settings_.channel, emote); }

  bool SendLine(std::string_view text, bool emote) {
    if (!registered_) return false;
    Queue(FormatIrcLine("PRIVMSG", {settings_.channel, emote ? ActionText(text) : std::string(text)}));
    return true;
  }

 private:
  void Connected(std::error_code error) {
    if (error) return Lost("cannot connect", error);
    if (!settings_.tls) return Register();
    // The server name goes out for virtual hosting and is checked against the certificate.
    SSL_set_tlsext_host_name(stream_->native_handle(), settings_.server.c_str());
    stream_->set_verify_mode(asio::ssl::verify_peer);
    stream_->set_verify_callback(asio::ssl::host_name_verification(settings_.server));
    stream_->async_handshake(asio::ssl::stream_base::client, [this](std::error_code e) {
      if (e) return Lost("TLS handshake failed", e);
      Register();
    });
  }

  void Register() {
    pending_.clear();
    skippingOverlong_ = false;
    if (!settings_.password.empty()) Queue(FormatIrcLine("PASS", {settings_.password}));
    Queue(FormatIrcLine("NICK", {nick_}));
    Queue(FormatIrcLine("USER", {"quizzle", "0", "*", "Quizzle chathost"}));
    AwaitSilence(settings_.keepalive.quiet, &Connection::PingQuietServer);
    Read();
  }

  // Runs `then` once nothing has come from the server for `length` of waiting. Anything heard
  // starts the wait again; a wait that ends while a call held the loop is extended.
  void AwaitSilence(std::chrono::milliseconds length, void (Connection::*then)()) {
    if (stopping_) return;
    const unsigned wait = ++silenceWaits_;
    silenceTimer_.expires_after(length);
    silenceTimer_.async_wait([this, then, wait](std::error_code error) {
      // A wait that was replaced or ended can still come through once, if it had already expired.
      if (error || wait != silenceWaits_) return;
      if (std::chrono::steady_clock::now() - silenceTimer_.expiry() > LoopHoldUp) return AwaitSilence(LoopHoldUp, then);
      (this->*then)();
    });
  }

  void EndSilenceWait() {
    ++silenceWaits_;
    silenceTimer_.cancel();
  }

  void PingQuietServer() {
    Queue(std::string(KeepalivePing));
    AwaitSilence(settings_.keepalive.replyLimit, &Connection::DropSilentServer);
  }

  void DropSilentServer() { Lost("no reply from the server", asio::error::timed_out); }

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
        if (!stream_ || !stream_->next_layer().is_open()) return;
        // Started after the lines were handled, so time spent in their calls is not silence.
        AwaitSilence(settings_.keepalive.quiet, &Connection::PingQuietServer);
        Read();
      });
    });
  }

  void Received(std::string_view bytes) {
    pending_.append(bytes);
    for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      if (skippingOverlong_) {
        skippingOverlong_ = false;
        continue;
      }
      if (line.ends_with('\r')) line.pop_back();
      if (const auto message = ParseIrcLine(line)) Handle(*message);
    }
    if (pending_.size() > LongestAcceptedLine) {
      pending_.clear();
      skippingOverlong_ = true;
    }
  }

  void Handle(const IrcMessage& message) {
    const std::string& command = message.command;
    const auto param = [&](std::size_t i) { return i < message.params.size() ? message.params[i] : std::string(); };
    if (command == "PING") return Queue(FormatIrcLine("PONG", {param(0)}));
    if (command == "001") {
      registered_ = true;
      pause_ = FirstPause;
      nick_ = param(0).empty() ? nick_ : param(0);
      return Queue(FormatIrcLine("JOIN", {settings_.channel}));
    }
    if ((command == "433" || command == "432" || command == "436") && !registered_) {
      nick_ = NextNick(nick_);
      listener_.OnConnectionNotice("That nick is taken; trying " + nick_);
      return Queue(FormatIrcLine("NICK", {nick_}));
    }
    if (command == "ERROR") return listener_.OnConnectionNotice("Server says: " + param(0));
    const bool fromUs = message.Nick() == nick_;
    if (command == "NICK" && fromUs) nick_ = param(0);
    if (command == "JOIN" && fromUs) return listener_.OnConnectionNotice("Joined " + param(0) + " as " + nick_);
    if (const auto event = ToChatEvent(message, nick_, settings_.channel); event && !fromUs)
      listener_.OnChatEvent(*event);
  }

  // Nick rules allow at least nine characters; keep within them once the suffix grows.
  static std::string NextNick(std::string nick) {
    if (nick.size() >= 9) nick.pop_back();
    return nick + "_";
  }

  void Queue(std::string line) {
    line += "\r\n";
    writes_.push_back(std::move(line));
    if (!writing_) WriteNext();
  }

  void WriteNext() {
    writing_ = true;
    OnStream([this, generation = generation_](auto& stream) {
      asio::async_write(stream, asio::buffer(writes_.front()), [this, generation](std::error_code error, std::size_t) {
        if (generation != generation_) return;
        writing_ = false;
        if (error) return;  // the read side reports the loss and reconnects
        writes_.pop_front();
        if (!writes_.empty()) return WriteNext();
        if (closeAfterWrites_) Close();
      });
    });
  }

  void Close() {
    EndSilenceWait();
    std::error_code ignored;
    stream_->next_layer().shutdown(Tcp::socket::shutdown_both, ignored);
    stream_->next_layer().close(ignored);
    registered_ = false;
  }

  void Lost(const std::string& what, std::error_code error) {
    // The handlers still queued for this connection must not report its loss a second time.
    ++generation_;
    if (stream_ && stream_->next_layer().is_open()) Close();
    if (stopping_) return;
    listener_.OnConnectionNotice(what + " (" + error.message() + "); trying again in " +
                                 std::to_string(pause_.count()) + " s");
    pauseTimer_.expires_after(pause_);
    pauseTimer_.async_wait([this](std::error_code e) {
      if (!e) Connect();
    });
    pause_ = std::min(pause_ * 2, std::chrono::seconds(LongestPause));
  }

  asio::io_context& io_;
  IrcSettings settings_;
  IrcListener& listener_;
  asio::ssl::context tlsContext_;
  Tcp::resolver resolver_;
  asio::steady_timer pauseTimer_;
  asio::steady_timer silenceTimer_;
  unsigned silenceWaits_ = 0;  // numbers the waits, so that only the latest one acts
  std::unique_ptr<TlsStream> stream_;
  std::array<char, 4096> readBuffer_{};
  std::string pending_;
  bool skippingOverlong_ = false;
  std::deque<std::string> writes_;  // the front one is being written while writing_ is set
  bool writing_ = false;
  unsigned generation_ = 0;
  std::string nick_;
  bool registered_ = false;
  bool stopping_ = false;
  bool closeAfterWrites_ = false;
  std::chrono::seconds pause_ = FirstPause;
};

IrcClient::IrcClient(asio::io_context& io, IrcSettings settings, IrcListener& listener)
    : connection_(std::make_unique<Connection>(io, std::move(settings), listener)) {}
IrcClient::~IrcClient() = default;
void IrcClient::Start() { connection_->Connect(); }
void IrcClient::Stop(std::string_view quitMessage) { connection_->Stop(quitMessage); }
std::string IrcClient::Nick() const { return connection_->Nick(); }
std::size_t IrcClient::LineRoom(bool emote) const { return connection_->LineRoom(emote); }
bool IrcClient::SendLine(std::string_view text, bool emote) { return connection_->SendLine(text, emote); }

}  // namespace quizzle::chathost
