#pragma once
// Where the user's lines go: the IRC channel, or nowhere in a replay.
#include <cstddef>
#include <string>
#include <string_view>

#include "chathost/host_display.h"

namespace quizzle::chathost {

class ChatChannel {
 public:
  virtual ~ChatChannel() = default;
  virtual std::string Nick() const = 0;
  // Bytes of text that one line can carry.
  virtual std::size_t LineRoom(bool emote) const = 0;
  // Sends one line that is already safe and fits; false when it cannot be sent (not connected).
  virtual bool SendLine(std::string_view text, bool emote) = 0;
};

// Sanitises `utf8`, splits it into lines that fit, sends each literally and shows each that went.
void SayInChannel(ChatChannel& channel, HostDisplay& display, std::string_view utf8, bool emote);

}  // namespace quizzle::chathost
