#pragma once
// chathost's side of the hosting kit: what the plug-ins report is shown in the chat window (or
// the replay's lines), and what they Send is said in the channel.
#include "chathost/chat_channel.h"
#include "chathost/host_display.h"
#include "hosting/host_side.h"

namespace quizzle::chathost {

class DisplaySide final : public hosting::HostSide {
 public:
  DisplaySide(HostDisplay& display, ChatChannel& channel) : display_(display), channel_(channel) {}

  void PluginInfo(std::string_view line) override { display_.PluginInfo(line); }
  void PluginMenuEntry(std::string_view entry) override { display_.PluginMenuEntry(entry); }
  void PluginChat(std::int32_t colour, std::string_view text) override { display_.PluginChat(colour, text); }
  void PluginSend(std::string_view text) override { SayInChannel(channel_, display_, text, false); }
  void ProfileLock(std::string_view pluginName, bool locked) override { display_.ProfileLock(pluginName, locked); }
  void Verdict(bool consumed) override { display_.Verdict(consumed); }
  void Error(std::string_view operation, std::int32_t number, std::string_view description) override {
    display_.Error(operation, number, description);
  }
  void Notice(std::string_view text) override { display_.Notice(text); }

 private:
  HostDisplay& display_;
  ChatChannel& channel_;
};

}  // namespace quizzle::chathost
