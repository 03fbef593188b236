#pragma once
// The host's bot object as the trivia logic sees it: print a line in the chat window, send a
// line to the channel. Each call throws quizzle::Failure when the host object is missing,
// lacks the member or reports an error.
#include <cstdint>
#include <string_view>

namespace quizzle {

class BotObject {
 public:
  virtual ~BotObject() = default;
  virtual void addchat(std::int32_t colour, std::u16string_view text) = 0;
  virtual void Send(std::u16string_view text) = 0;
};

}  // namespace quizzle
