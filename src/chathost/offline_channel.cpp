#include "chathost/offline_channel.h"

#include "hosting/outgoing_text.h"

namespace quizzle::chathost {

// Sized like a real channel so a replay splits long lines the way the network would.
std::size_t OfflineChannel::LineRoom(bool emote) const { return hosting::ChatTextRoom(nick_, channel_, emote); }

bool OfflineChannel::SendLine(std::string_view text, bool emote) {
  if (listener_) listener_(text, emote);
  return true;
}

}  // namespace quizzle::chathost
