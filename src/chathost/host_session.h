#pragma once
// What chathost does with each typed line and each chat event. A typed line goes through the
// kit's router (plug-ins first, then chathost's commands, then the channel); a chat event is shown
// and goes to every plug-in, with IRC formatting codes removed.
//
// Live, every call returns at once and the effects come back through the io_context. A scripted
// session (replay, demo) passes `settle`, which runs after each action until all it caused is
// done, so the output is the same on every run.
#include <functional>
#include <string_view>

#include "chathost/chat_channel.h"
#include "chathost/host_display.h"
#include "hosting/plugin_host.h"
#include "hosting/typed_line_router.h"

namespace quizzle::chathost {

class HostSession {
 public:
  HostSession(hosting::PluginHost& plugins, hosting::HostSide& side, ChatChannel& channel, HostDisplay& display,
              bool keepFormatting, std::function<void()> settle = {});

  // RunPlugin, the menus and ProfileSwitch for every plug-in.
  void Start(std::string_view profile);
  // `after` learns what the plug-ins made of the line (see TypedLineRouter::Typed).
  void Typed(std::string_view line, std::function<void(hosting::PluginSet::Offer)> after = {});
  void Received(hosting::ChatEvent event);
  void ClickMenu(std::string_view entry);
  void SwitchProfile(std::string_view name);
  bool QuitRequested() const { return quitRequested_; }

 private:
  void Settled();

  hosting::PluginHost& plugins_;
  HostDisplay& display_;
  bool keepFormatting_;
  std::function<void()> settle_;
  hosting::TypedLineRouter router_;
  bool quitRequested_ = false;
};

}  // namespace quizzle::chathost
