#pragma once
// One IRC user the test plays itself (a trivia bot, another player, a user attached to a
// bouncer): registers, joins, says lines and reads what others say. Every wait has a time limit.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "support/irc/line_socket.h"

namespace quizzle::testing {

class IrcTestClient {
 public:
  // Connects to the loopback port and registers as `nick` (with `PASS password` when given);
  // Registered() tells whether the welcome came in time.
  IrcTestClient(std::uint16_t port, std::string nick, std::string_view password = {});
  bool Registered() const { return registered_; }

  // Joins and waits until the server confirms it.
  bool Join(std::string_view channel);
  void Say(std::string_view target, std::string_view text);
  void Emote(std::string_view target, std::string_view text);
  void Send(std::string_view line);

  // The text of the next PRIVMSG (an emote as "\x01ACTION ...\x01") from `sender` to `target`,
  // skipping other lines; nothing when none came in time.
  std::optional<std::string> NextMessage(std::string_view sender, std::string_view target,
                                         std::chrono::milliseconds limit);
  // The next line from the server, whatever it is (a PING is answered and passed on too).
  std::optional<std::string> NextLine(std::chrono::milliseconds limit);
  // The next line that starts with `start`, skipping others.
  std::optional<std::string> NextLineStartingWith(std::string_view start, std::chrono::milliseconds limit);
  void Drop() { line_.Drop(); }

 private:
  LineSocket line_;
  std::string nick_;
  bool registered_ = false;
};

}  // namespace quizzle::testing
