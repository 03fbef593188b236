/*
 * Plays an IRC user over a LineSocket: the constructor connects and registers, then the other
 * methods write commands and read replies one line at a time. Lines leave through Send, which adds
 * the line end. Reading consumes, so a line skipped while waiting for one thing cannot be found by
 * a later call. Registered() should be checked first, since a failed connection only leaves it
 * false.
 */
#include "support/irc/irc_test_client.h"

#include "hosting/irc_line.h"
#include "hosting/outgoing_text.h"

namespace quizzle::testing {

using namespace std::chrono_literals;

IrcTestClient::IrcTestClient(std::uint16_t port, std::string nick, std::string_view password) : nick_(std::move(nick)) {
  std::error_code error;
  line_.Socket().connect({asio::ip::address_v4::loopback(), port}, error);
  if (error) return;
  // IRC wants the password before NICK and USER, which complete the registration.
  if (!password.empty()) Send("PASS " + std::string(password));
  Send("NICK " + nick_);
  Send("USER " + nick_ + " 0 * :" + nick_);
  // The welcome, from ngircd or from znc standing in for it.
  for (auto line = line_.ReadLine(10s); line; line = line_.ReadLine(10s)) {
    // Some servers withhold the welcome until their PING is answered. Dropping five characters
    // keeps the token as sent: "PING :abc" gives "PONG :abc".
    if (line->starts_with("PING ")) Send("PONG " + line->substr(5));
    if (const auto message = hosting::ParseIrcLine(*line); message && message->command == "001") {
      registered_ = true;
      return;
    }
  }
}

bool IrcTestClient::Join(std::string_view channel) {
  Send("JOIN " + std::string(channel));
  // With nick "bob" this waits for a line starting ":bob!", the server's echo of the join. A
  // refusal comes under the server's own prefix, so it ends in false after the five seconds.
  return NextLineStartingWith(":" + nick_ + "!", 5s).has_value();
}

void IrcTestClient::Say(std::string_view target, std::string_view text) {
  Send("PRIVMSG " + std::string(target) + " :" + std::string(text));
}

void IrcTestClient::Emote(std::string_view target, std::string_view text) { Say(target, hosting::ActionText(text)); }

void IrcTestClient::Send(std::string_view line) { line_.Write(std::string(line) + "\r\n"); }

std::optional<std::string> IrcTestClient::NextMessage(std::string_view sender, std::string_view target,
                                                      std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Recomputed for each line, so a stream of unrelated lines cannot stretch the wait beyond
    // `limit`.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    const auto line = line_.ReadLine(left);
    if (!line) return std::nullopt;
    const auto message = hosting::ParseIrcLine(*line);
    if (!message) continue;
    if (message->command == "PING") Send("PONG :" + (message->params.empty() ? "" : message->params.back()));
    if (message->command == "PRIVMSG" && message->params.size() >= 2 && message->params[0] == target &&
        message->Nick() == sender)
      return message->params[1];
  }
}

std::optional<std::string> IrcTestClient::NextLine(std::chrono::milliseconds limit) {
  auto line = line_.ReadLine(limit);
  if (line && line->starts_with("PING ")) Send("PONG " + line->substr(5));
  return line;
}

std::optional<std::string> IrcTestClient::NextLineStartingWith(std::string_view start,
                                                               std::chrono::milliseconds limit) {
  return line_.ReadLineStartingWith(start, limit);
}

}  // namespace quizzle::testing
