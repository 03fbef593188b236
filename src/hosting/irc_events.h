#pragma once
// Which chat event a server line is, as plug-ins see it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hosting/irc_line.h"

namespace quizzle::hosting {

struct IrcChatEvent {
  std::int32_t eventId;
  std::string username;
  std::string message;
  std::string target;  // the channel, or our nick for private lines
};

// Lines about `channel` or addressed to `ourNick`; nothing for protocol lines (numerics, PING),
// for CTCP requests other than ACTION, and for other channels.
std::optional<IrcChatEvent> ToChatEvent(const IrcMessage& message, std::string_view ourNick,
                                        std::string_view channel);

}  // namespace quizzle::hosting
