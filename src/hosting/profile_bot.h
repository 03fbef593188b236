#pragma once
// The bot object of one profile, as plug-ins call it by name:
//   addchat(colour, text)  one line in the chat window, colour 0x00BBGGRR
//   Profile                (property) the profile's name
//   Send(text)             the text goes to the channel as the user's line, literally (HostSide::PluginSend)
#include <string>

#include "hosting/dispatch_object.h"
#include "hosting/host_side.h"

namespace quizzle::hosting {

class ProfileBot final : public DispatchObject {
 public:
  // Starts with one reference, the caller's.
  ProfileBot(std::string profile, HostSide& side) : profile_(std::move(profile)), side_(side) {}

 protected:
  std::span<const Member> Members() const override;
  HRESULT Call(DISPID id, WORD flags, std::span<VARIANT> args, VARIANT* result) override;

 private:
  std::string profile_;
  HostSide& side_;
};

}  // namespace quizzle::hosting
