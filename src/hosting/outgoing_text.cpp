/*
 * Prepares text for sending as IRC messages. SanitiseChatText filters control bytes, ChatTextRoom
 * works out how many bytes fit in one message, and SplitChatText cuts the text to such a size.
 * ActionText wraps an emote, and ChatTextRoom measures its overhead by wrapping an empty text.
 */
#include "hosting/outgoing_text.h"

#include <algorithm>

namespace quizzle::hosting {
namespace {

constexpr std::string_view KeptControls = "\t\x02\x03\x04\x0f\x11\x16\x1d\x1e\x1f";

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string SanitiseChatText(std::string_view utf8) {
  std::string safe;
  safe.reserve(utf8.size());
  for (const char c : utf8) {
    // The cast keeps bytes from 0x80 up, where char is signed, from counting as negative and being
    // dropped with the controls.
    const bool control = static_cast<unsigned char>(c) < 0x20 || c == '\x7f';
    if (!control || KeptControls.find(c) != std::string_view::npos) safe.push_back(c);
  }
  return safe;
}

std::vector<std::string> SplitChatText(std::string_view utf8, std::size_t maxBytes) {
  std::vector<std::string> pieces;
  maxBytes = std::max<std::size_t>(maxBytes, 4);  // one code point always fits
  while (!utf8.empty()) {
    const std::size_t most = std::min(utf8.size(), maxBytes);
    std::size_t cut = most;
    if (cut < utf8.size()) {
      while (cut > 0 && IsContinuationByte(utf8[cut])) --cut;
      if (cut == 0) cut = most;  // not UTF-8 at all here: no boundary to keep
      const auto blank = utf8.substr(0, cut).rfind(' ');
      // The blank stays with the first piece, so the pieces joined give the input again. With 8
      // bytes, "hello world" is cut after 6, as 6 is more than half of 8.
      if (blank != std::string_view::npos && blank + 1 > cut / 2) cut = blank + 1;
    }
    pieces.emplace_back(utf8.substr(0, cut));
    utf8.remove_prefix(cut);
  }
  return pieces;
}

std::string ActionText(std::string_view text) {
  return "\x01"
         "ACTION " +
         std::string(text) + "\x01";
}

std::size_t ChatTextRoom(std::string_view nick, std::string_view target, bool emote) {
  constexpr std::size_t LongestUser = 10, LongestHost = 63;
  // Counts ":nick!user@host ". For bob and #quiz that is 80 bytes; with 15 for the command and 2
  // for the line end, 415 remain, or 406 for an emote.
  const std::size_t relayPrefix = 1 + nick.size() + 1 + LongestUser + 1 + LongestHost + 1;
  const std::size_t command = std::string_view("PRIVMSG ").size() + target.size() + 2;
  const std::size_t wrapping = emote ? ActionText("").size() : 0;
  const std::size_t used = 2 + relayPrefix + command + wrapping;  // 2: the line end
  return used < IrcLineLimit ? IrcLineLimit - used : 0;
}

}  // namespace quizzle::hosting
