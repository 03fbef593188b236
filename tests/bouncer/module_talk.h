#pragma once
// Talking to *quizzle from a client attached to znc, and waiting for what it says back.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "support/irc/irc_test_client.h"

namespace quizzle::bouncer::testing {

// Reads what `sender` says to `target` until a line holds `expected`; that line, or nothing in
// time.
inline std::optional<std::string> Says(quizzle::testing::IrcTestClient& client, std::string_view sender,
                                       std::string_view target, std::string_view expected,
                                       std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const auto line = client.NextMessage(sender, target, left);
    if (!line || line->find(expected) != std::string::npos) return line;
  }
  return std::nullopt;
}

// What *quizzle says to the user whose nick is `nick`, until a line holds `expected`.
inline std::optional<std::string> ModuleSays(quizzle::testing::IrcTestClient& user, std::string_view nick,
                                             std::string_view expected,
                                             std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  return Says(user, "*quizzle", nick, expected, limit);
}

// Types `line` to *quizzle; true once it answered with a line holding `expected`.
inline bool Command(quizzle::testing::IrcTestClient& user, std::string_view nick, std::string_view line,
                    std::string_view expected) {
  user.Say("*quizzle", line);
  return ModuleSays(user, nick, expected).has_value();
}

}  // namespace quizzle::bouncer::testing
