#pragma once
// What the host asks WeeChat about buffers, commands and colours, and how it tells the user.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "weechat/channel_choice.h"
#include "weechat/weechat_api.h"

namespace quizzle::weechat {

// The buffer WeeChat names by its address ("0x" and hex digits), as modifiers and infos give it.
struct t_gui_buffer* BufferAt(const char* address);
// A buffer by its full name ("irc.SERVER.#CHANNEL"); null when it is gone.
struct t_gui_buffer* BufferNamed(const std::string& fullName);
// "" for a null buffer.
std::string FullName(struct t_gui_buffer* buffer);
// A buffer's local variable ("server", "channel", "type" ...); "" when it has none.
std::string LocalVariable(struct t_gui_buffer* buffer, const char* name);
// The IRC channel a buffer shows; nothing for other buffers (servers, private chats, core).
std::optional<ChosenChannel> ChannelOf(struct t_gui_buffer* buffer);
// The buffer of a joined channel; null when WeeChat has none.
struct t_gui_buffer* ChannelBuffer(const ChosenChannel& channel);
// The nick we have on `server`; "" when not connected.
std::string OwnNick(std::string_view server);
// Whether `line` is a command WeeChat (or one of its plug-ins, scripts, aliases) knows: "/word ...".
bool IsWeechatCommand(std::string_view line);
// "quizzle: TEXT" in `buffer` (null: WeeChat's core buffer), after WeeChat's prefix of that name.
void Say(struct t_gui_buffer* buffer, std::string_view text, const char* prefix = "network");
// WeeChat's colour code for a 0x00BBGGRR colour: the nearest colour the terminal shows.
std::string ColourCode(std::int32_t bgr);

}  // namespace quizzle::weechat
