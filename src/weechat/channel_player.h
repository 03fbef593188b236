#pragma once
// The plug-ins of one chosen channel: objects of their own on an apartment of their own, so that
// what is asked, answered and learned in one channel never meets another's, and a plug-in typing
// its answer in one channel keeps no other waiting. Lines said in the channel become chat events,
// lines typed in its buffer are offered to them, and what they do comes back to WeeChat: their
// lines in the channel's buffer (or the quizzle buffer), their Send said in the channel.
#include <functional>
#include <string>
#include <vector>

#include "hosting/host_loop.h"
#include "hosting/host_side.h"
#include "hosting/plugin_folders.h"
#include "hosting/plugin_host.h"
#include "weechat/channel_choice.h"
#include "weechat/weechat_api.h"
#include "weechat/weechat_config.h"

namespace quizzle::weechat {

class ChannelPlayer final : public hosting::HostSide {
 public:
  // Gives a line the plug-ins left back to WeeChat, as typed in the buffer of that name.
  using GiveBack = std::function<void(struct t_gui_buffer* buffer, const std::string& line)>;

  ChannelPlayer(ChosenChannel channel, WeechatConfig& config, hosting::HostLoop& loop, hosting::PluginFolders folders,
                GiveBack giveBack);

  // Creates the plug-ins and starts them in the profile named after the channel's server, then
  // loads the answer file last loaded in the channel, typing "/loadanswer FILE" as the user did.
  void Start(const std::vector<std::string>& progIds);
  hosting::PluginHost& Plugins() { return plugins_; }

  const ChosenChannel& Channel() const { return channel_; }
  // Said in the channel by someone else.
  void Received(hosting::ChatEvent event);
  // Typed in the channel's buffer (not one of WeeChat's own commands).
  void Typed(std::string line);
  // For a /quizzle command typed in `buffer`: the plug-ins, their next effects shown there.
  hosting::PluginHost& PluginsShownIn(struct t_gui_buffer* buffer);

  // HostSide: what the plug-ins caused, on WeeChat's thread.
  void PluginInfo(std::string_view line) override;
  void PluginMenuEntry(std::string_view entry) override;
  void PluginChat(std::int32_t colour, std::string_view text) override;
  void PluginSend(std::string_view text) override;
  void ProfileLock(std::string_view pluginName, bool locked) override;
  void Verdict(bool) override {}
  void Error(std::string_view operation, std::int32_t number, std::string_view description) override;
  void Notice(std::string_view text) override;
  void EffectsFrom(std::string_view bufferName) override { context_ = bufferName; }

 private:
  // Where the effects of the calls queued from now on are shown: the buffer of that name, or
  // (empty) the channel's own buffer, looked up when they come.
  void ShowIn(std::string bufferName);
  struct t_gui_buffer* OutputBuffer();
  void LoadAnswerFileAgain(const std::string& file);

  ChosenChannel channel_;
  WeechatConfig& config_;
  GiveBack giveBack_;
  std::string context_;
  hosting::PluginHost plugins_;  // last: its apartment calls back into the rest until shut down
};

}  // namespace quizzle::weechat
