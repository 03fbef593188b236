#include "host/offline_channel.h"

#include "host/outgoing_text.h"

namespace quizzle::chathost {

// Sized like a real channel so a replay splits long lines the way the network would.
std::size_t OfflineChannel::LineRoom(bool emote) const {
  constexpr std::string_view ActionWrapping = "\x01" "ACTION \x01";
  const std::size_t room = ChatTextRoom(nick_, "#trivia");
  return emote ? room - ActionWrapping.size() : room;
}

bool OfflineChannel::SendLine(std::string_view text, bool emote) {
  if (listener_) listener_(text, emote);
  return true;
}

}  // namespace quizzle::chathost
