#pragma once
// Turns text a plug-in or the user sends into chat lines the server will carry unchanged: what
// every host needs before it says a plug-in's Send in a channel.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quizzle::hosting {

// Longest line a server must accept, line end included; longer lines are cut by servers.
inline constexpr std::size_t IrcLineLimit = 512;

// Drops what would end the line early or change its meaning: NUL, CR, LF, the CTCP marker \x01
// and other control characters; tab and the formatting codes stay.
std::string SanitiseChatText(std::string_view utf8);

// Cuts sanitised text into pieces of at most `maxBytes` bytes, never inside a UTF-8 sequence,
// preferring to cut after a blank in the second half of a piece. Empty text gives no piece.
std::vector<std::string> SplitChatText(std::string_view utf8, std::size_t maxBytes);

// An emote travels as a CTCP ACTION: "\x01ACTION " + text + "\x01".
std::string ActionText(std::string_view text);

// Room for the text of one PRIVMSG to `target` from `nick`, leaving space for the prefix the
// server adds when it relays the line (user and host names at their longest) and, for an emote,
// for the ACTION wrapping.
std::size_t ChatTextRoom(std::string_view nick, std::string_view target, bool emote = false);

}  // namespace quizzle::hosting
