#pragma once
// The channel of a replay or the demo: every line goes out, and a listener may hear it.
#include <functional>

#include "host/chat_channel.h"

namespace quizzle::chathost {

class OfflineChannel final : public ChatChannel {
 public:
  using Listener = std::function<void(std::string_view text, bool emote)>;
  explicit OfflineChannel(std::string nick, Listener listener = {})
      : nick_(std::move(nick)), listener_(std::move(listener)) {}

  std::string Nick() const override { return nick_; }
  std::size_t LineRoom(bool emote) const override;
  bool SendLine(std::string_view text, bool emote) override;

 private:
  std::string nick_;
  Listener listener_;
};

}  // namespace quizzle::chathost
