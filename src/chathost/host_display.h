#pragma once
// Everything the host shows its user. The terminal draws it as a chat window; a replay writes
// each effect as one stable line.
#include <cstdint>
#include <string_view>

#include "hosting/chat_event.h"

namespace quizzle::chathost {

class HostDisplay {
 public:
  virtual ~HostDisplay() = default;
  // What a plug-in reported at start-up.
  virtual void PluginInfo(std::string_view line) = 0;
  virtual void PluginMenuEntry(std::string_view entry) = 0;
  // A plug-in's addchat: one line in 0x00BBGGRR colour.
  virtual void PluginChat(std::int32_t colour, std::string_view text) = 0;
  // A plug-in's DontSwitchProfiles.
  virtual void ProfileLock(std::string_view pluginName, bool locked) = 0;
  // Whether a plug-in took a typed line as its own.
  virtual void Verdict(bool consumed) = 0;
  // A plug-in operation failed: its error number and description.
  virtual void Error(std::string_view operation, std::int32_t number, std::string_view description) = 0;
  // A line we sent to the channel, as the server will show it.
  virtual void OwnLine(std::string_view nick, std::string_view text, bool emote) = 0;
  // Something that happened in the channel (someone else's line, a join ...).
  virtual void Incoming(const hosting::ChatEvent& event) = 0;
  // The host's own messages: help, connection state, problems.
  virtual void Notice(std::string_view text) = 0;
};

}  // namespace quizzle::chathost
