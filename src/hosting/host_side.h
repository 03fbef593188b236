#pragma once
// What a host does with its plug-ins' reports and requests. The host implements it; the kit
// calls it on the host's own thread only (handed over through the HostLoop), in the order the
// plug-ins caused the effects.
#include <cstdint>
#include <string_view>

namespace quizzle::hosting {

class HostSide {
 public:
  virtual ~HostSide() = default;
  // An information line a plug-in's RunPlugin returned.
  virtual void PluginInfo(std::string_view line) = 0;
  // An entry a plug-in added to one of its menus (AddToUserMenu, AddToPluginsMenu).
  virtual void PluginMenuEntry(std::string_view entry) = 0;
  // The bot object's addchat: one line in the chat window, colour 0x00BBGGRR.
  virtual void PluginChat(std::int32_t colour, std::string_view text) = 0;
  // The bot object's Send: the text goes to the channel as the user's line, literally (never as
  // a command). The host makes it safe for its network and splits it as needed.
  virtual void PluginSend(std::string_view text) = 0;
  // The main-window object's DontSwitchProfiles.
  virtual void ProfileLock(std::string_view pluginName, bool locked) = 0;
  // What a plug-in's MessageSend returned for a typed line.
  virtual void Verdict(bool consumed) = 0;
  // A plug-in operation failed: the operation, its error number and description.
  virtual void Error(std::string_view operation, std::int32_t number, std::string_view description) = 0;
  // The kit's own messages to the user (an unknown command, a menu entry nobody has ...).
  virtual void Notice(std::string_view text) = 0;
  // The effects that follow come from calls queued under PluginHost::SetOrigin(origin), until
  // the next EffectsFrom: where a Send goes, for a host with more than one place to say it.
  virtual void EffectsFrom(std::string_view /*origin*/) {}
};

}  // namespace quizzle::hosting
