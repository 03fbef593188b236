#pragma once
// The bot object of one profile, as plug-ins call it by name:
//   addchat(colour, text)  one line in the chat window, colour 0x00BBGGRR
//   Profile                (property) the profile's name
//   Send(text)             the text goes to the channel as the user's line, literally
#include <string>

#include "host/chat_channel.h"
#include "host/dispatch_object.h"
#include "host/host_display.h"

namespace quizzle::chathost {

class ProfileBot final : public DispatchObject {
 public:
  // Starts with one reference, the caller's.
  ProfileBot(std::string profile, ChatChannel& channel, HostDisplay& display)
      : profile_(std::move(profile)), channel_(channel), display_(display) {}

 protected:
  std::span<const Member> Members() const override;
  HRESULT Call(DISPID id, WORD flags, std::span<VARIANT> args, VARIANT* result) override;

 private:
  std::string profile_;
  ChatChannel& channel_;
  HostDisplay& display_;
};

}  // namespace quizzle::chathost
