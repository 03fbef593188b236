#pragma once
// One chat event, from the IRC line or the host's hook it came from to the plug-ins'
// MessageReceive call. Identifiers in hosting/chat_event_ids.h.
#include <cstdint>
#include <string>

namespace quizzle::hosting {

// Whether a message's IRC colours and bold reach the plug-ins.
enum class IrcFormatting { Keep, Strip };

struct ChatEvent {
  std::int32_t eventId;
  std::string username;
  std::string message;
  std::string statstring;  // the channel, or our nick for private lines
};

}  // namespace quizzle::hosting
