#pragma once
// Which chat event a server line is, as plug-ins see it.
#include <optional>
#include <string>
#include <string_view>

#include "hosting/chat_event.h"
#include "hosting/irc_line.h"

namespace quizzle::hosting {

// Lines about `channel` or addressed to `ourNick`; nothing for protocol lines (numerics, PING),
// for CTCP requests other than ACTION, and for other channels.
std::optional<ChatEvent> ToChatEvent(const IrcMessage& message, std::string_view ourNick, std::string_view channel);

}  // namespace quizzle::hosting
