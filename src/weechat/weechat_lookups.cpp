/*
 * Wraps WeeChat's C calls so that callers get C++ strings, optionals and buffer pointers instead
 * of texts that may be null or need freeing. The string helpers turn a missing value into "", and
 * the functions built on them treat "" as not found. ChannelOf goes from a buffer to its server
 * and channel, and ChannelBuffer goes the other way.
 */
#include "weechat/weechat_lookups.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/text_cuts.h"

namespace quizzle::weechat {
namespace {

// WeeChat's info calls return text the caller frees.
std::string TakeInfo(char* text) {
  // Frees the text after the copy is made, even if copying throws; a null pointer is not passed to
  // free.
  const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
  return text != nullptr ? std::string(text) : std::string();
}

std::string Info(const char* name, const std::string& arguments) {
  return TakeInfo(weechat_info_get(name, arguments.c_str()));
}

}  // namespace

struct t_gui_buffer* BufferAt(const char* address) {
  // Base 16 also accepts the leading "0x"; a text without hex digits gives 0, thus a null buffer.
  return address != nullptr ? reinterpret_cast<struct t_gui_buffer*>(std::strtoul(address, nullptr, 16)) : nullptr;
}

struct t_gui_buffer* BufferNamed(const std::string& fullName) {
  // WeeChat answers an empty name with the current buffer, so that case is caught first.
  return fullName.empty() ? nullptr : weechat_buffer_search("==", fullName.c_str());
}

std::string FullName(struct t_gui_buffer* buffer) {
  const char* name = buffer != nullptr ? weechat_buffer_get_string(buffer, "full_name") : nullptr;
  return name != nullptr ? name : "";
}

std::string LocalVariable(struct t_gui_buffer* buffer, const char* name) {
  const char* value =
      buffer != nullptr ? weechat_buffer_get_string(buffer, (std::string("localvar_") + name).c_str()) : nullptr;
  return value != nullptr ? value : "";
}

std::optional<ChosenChannel> ChannelOf(struct t_gui_buffer* buffer) {
  // The type test must come first: for a null buffer it yields "" and returns before the plugin
  // name is read from the buffer.
  if (LocalVariable(buffer, "type") != "channel" || weechat_buffer_get_string(buffer, "plugin") != std::string("irc"))
    return std::nullopt;
  ChosenChannel channel{LocalVariable(buffer, "server"), LocalVariable(buffer, "channel")};
  if (channel.server.empty() || channel.channel.empty()) return std::nullopt;
  return channel;
}

struct t_gui_buffer* ChannelBuffer(const ChosenChannel& channel) {
  const std::string address = Info("irc_buffer", channel.server + "," + channel.channel);
  return address.empty() ? nullptr : BufferAt(address.c_str());
}

std::string OwnNick(std::string_view server) { return Info("irc_nick", std::string(server)); }

// "/quizzle load" is looked up as "command,quizzle". "/" alone has no word, and "//text" gives
// "/text", which is refused for its slash; both count as ordinary text.
bool IsWeechatCommand(std::string_view line) {
  if (!line.starts_with('/')) return false;
  const std::string word(platform::SplitAtFirst(line.substr(1), " ").before);
  // The look-up takes a mask: a word with '*' would match other commands.
  if (word.empty() || word.find_first_of("/*") != std::string::npos) return false;
  struct t_infolist* hooks = weechat_infolist_get("hook", nullptr, ("command," + word).c_str());
  if (hooks == nullptr) return false;
  // One entry is enough to know the command exists; the list must be freed whatever the answer.
  const bool found = weechat_infolist_next(hooks) != 0;
  weechat_infolist_free(hooks);
  return found;
}

void Say(struct t_gui_buffer* buffer, std::string_view text, const char* prefix) {
  // The text is passed as an argument with its length, since a string_view need not end in a null
  // and a '%' in it must print as it is.
  weechat_printf_date_tags(buffer, 0, "no_highlight", "%squizzle: %.*s", weechat_prefix(prefix),
                           static_cast<int>(text.size()), text.data());
}

std::string ColourCode(std::int32_t bgr) {
  const auto value = static_cast<std::uint32_t>(bgr);
  // Swaps the outer bytes and drops the top one: 0x00FF8040 becomes 0x4080FF. The unsigned copy
  // keeps a negative input from smearing its sign when shifted.
  const std::uint32_t rgb = ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
  // WeeChat 3.8 draws with the terminal's palette (up to 256 colours), not 24-bit colour.
  const int terminalColours = std::atoi(Info("term_colors", "").c_str());
  // An empty or unreadable answer becomes 0 and falls back to 256.
  const int limit = terminalColours > 0 ? std::min(terminalColours, 256) : 256;
  const std::string nearest = Info("color_rgb2term", std::to_string(rgb) + "," + std::to_string(limit));
  const char* code = weechat_color(nearest.empty() ? "default" : nearest.c_str());
  return code != nullptr ? code : "";
}

}  // namespace quizzle::weechat
