#pragma once
// The plug-ins inside the user's WeeChat, one set for each chosen channel (ChannelPlayer). Lines
// said in a chosen channel go to that channel's plug-ins; lines typed in its buffer go to them
// before WeeChat sends them. Every plug-in call runs on the channel's plug-in apartment; what it
// causes is handed back through a descriptor WeeChat watches (hook_fd), so WeeChat's loop never
// waits for a plug-in.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hosting/fd_waker.h"
#include "hosting/plugin_folders.h"
#include "weechat/channel_choice.h"
#include "weechat/channel_player.h"
#include "weechat/weechat_api.h"
#include "weechat/weechat_config.h"

namespace quizzle::weechat {

class WeechatHost final {
 public:
  // Hooks /quizzle, the channel lines, the typed lines and the hand-back, then starts the plug-ins
  // chosen last time in the channels chosen last time. Throws std::system_error when the
  // hand-back cannot be made, std::runtime_error when WeeChat gives no configuration file.
  WeechatHost();
  WeechatHost(const WeechatHost&) = delete;
  WeechatHost& operator=(const WeechatHost&) = delete;
  // Releases the plug-ins. A call still running after a moment is left to end by itself, its
  // plug-in unreleased; this module then stays in memory for that thread.
  ~WeechatHost();

  // What the /quizzle command works on.
  static std::string_view DefaultPlugin();  // the class /quizzle load loads when given none
  WeechatConfig& Config() { return config_; }
  const ChannelChoice& Channels() const { return channels_; }
  // (Re)starts the plug-ins named by the setting in every chosen channel, or stops them when it
  // is empty; problems are shown in `buffer`. Stop says whether any were running.
  void StartPlugins(struct t_gui_buffer* buffer);
  bool StopPlugins();
  bool PluginsLoaded() const { return !progIds_.empty(); }
  // The channels a command typed in `buffer` is for: the buffer's own when it is played there,
  // else every played channel.
  std::vector<ChannelPlayer*> PlayersFor(struct t_gui_buffer* buffer);

 private:
  static int OnHandBack(const void* self, void*, int fd);
  static int OnPrivmsg(const void* self, void*, const char* signal, const char* type, void* data);
  static char* OnTypedText(const void* self, void*, const char* modifier, const char* bufferPointer, const char* text);

  // Plays in exactly the chosen channels: players for new ones start, those of dropped ones go.
  void FollowChannels();
  void StartPlayer(const ChosenChannel& channel);
  // Ends the players given, waiting a moment in all for a call still running.
  void StopPlayers(std::vector<std::unique_ptr<ChannelPlayer>> players);
  ChannelPlayer* PlayerOf(std::string_view server, std::string_view channel);
  void Received(std::string_view server, std::string_view rawLine);
  // What WeeChat should still run of `text` typed in the channel `player` plays: the lines left
  // for the plug-ins are taken out (and offered to them), WeeChat's own commands stay.
  std::vector<std::string> KeepForWeechat(ChannelPlayer& player, std::string_view text);
  void GiveBack(struct t_gui_buffer* buffer, const std::string& line);

  WeechatConfig config_;
  hosting::FdWaker handBack_;
  hosting::PluginFolders folders_;
  ChannelChoice channels_;
  std::vector<std::string> progIds_;  // the plug-ins every channel plays with; empty: none loaded
  std::vector<std::unique_ptr<ChannelPlayer>> players_;
  bool resending_ = false;  // a line the plug-ins left on its way back into WeeChat
  std::vector<struct t_hook*> hooks_;
};

}  // namespace quizzle::weechat
