#pragma once
// What the host does with each typed line and each chat event. A typed line goes to the
// plug-ins first; a line none of them takes is one of the host's commands or is said in the
// channel. A chat event goes to every plug-in, with IRC formatting codes removed.
#include <span>
#include <string_view>

#include "host/chat_channel.h"
#include "host/host_display.h"
#include "host/plugin_set.h"

namespace quizzle::chathost {

class HostSession {
 public:
  HostSession(PluginSet& plugins, ChatChannel& channel, HostDisplay& display, bool keepFormatting)
      : plugins_(plugins), channel_(channel), display_(display), keepFormatting_(keepFormatting) {}

  // RunPlugin, the menus and ProfileSwitch for every plug-in.
  void Start(std::string_view profile) { plugins_.Start(profile); }
  void Typed(std::string_view line);
  void Received(ReceivedEvent event);
  void ClickMenu(std::string_view entry);
  void SwitchProfile(std::string_view name) { plugins_.SwitchProfile(name); }
  bool QuitRequested() const { return quitRequested_; }

  // The host's commands, for the help text and the tests.
  struct Command {
    std::string_view word;
    std::string_view arguments;
    std::string_view help;
    void (HostSession::*run)(std::string_view rest);
  };
  static std::span<const Command> Commands();

 private:
  void Menu(std::string_view entry);  // ClickMenu, or the list of entries without one
  void Profile(std::string_view name);
  void Emote(std::string_view text);
  void Quit(std::string_view);
  void Help(std::string_view);

  PluginSet& plugins_;
  ChatChannel& channel_;
  HostDisplay& display_;
  bool keepFormatting_;
  bool quitRequested_ = false;
};

}  // namespace quizzle::chathost
