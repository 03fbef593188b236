#pragma once
// The channel of a replay, the demo or an offline session: every line goes out, and a listener
// may hear it.
#include <functional>

#include "chathost/chat_channel.h"

namespace quizzle::chathost {

class OfflineChannel final : public ChatChannel {
 public:
  using Listener = std::function<void(std::string_view text, bool emote)>;
  OfflineChannel(std::string nick, std::string channel, Listener listener = {})
      : nick_(std::move(nick)), channel_(std::move(channel)), listener_(std::move(listener)) {}

  std::string Nick() const override { return nick_; }
  std::size_t LineRoom(bool emote) const override;
  bool SendLine(std::string_view text, bool emote) override;

 private:
  std::string nick_;
  std::string channel_;
  Listener listener_;
};

}  // namespace quizzle::chathost
