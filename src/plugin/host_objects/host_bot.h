#pragma once
// The bot object as the trivia logic sees it, calling the host's current bot object by name.
#include "automation/com_ref.h"
#include "trivia/bot_object.h"

namespace quizzle::host_objects {

class HostBot final : public BotObject {
 public:
  // `objBot` is the plug-in's field: whatever it holds at the time of each call is used.
  explicit HostBot(const automation::ComRef<IDispatch>& objBot) : objBot_(objBot) {}
  void addchat(std::int32_t colour, std::u16string_view text) override;
  void Send(std::u16string_view text) override;

 private:
  const automation::ComRef<IDispatch>& objBot_;
};

}  // namespace quizzle::host_objects
