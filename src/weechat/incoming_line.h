#pragma once
// Which chat event a line from the server is, as the plug-ins see it: a line or an emote said in
// a channel by someone else, with IRC formatting removed as every host removes it.
#include <optional>
#include <string_view>

#include "hosting/irc_events.h"

namespace quizzle::weechat {

// Talk (5) or emote (23) from a raw PRIVMSG line; nothing for private lines, our own lines (an
// echo from the server or a bouncer), other CTCP requests and other commands.
std::optional<hosting::ChatEvent> ChannelEventOf(std::string_view rawLine, std::string_view ourNick,
                                                 bool keepFormatting);

}  // namespace quizzle::weechat
