#pragma once
// The plug-ins inside the user's WeeChat. Lines said in the chosen channels become chat events;
// lines typed in those channels' buffers go to the plug-ins before WeeChat sends them; what the
// plug-ins do comes back as WeeChat lines and messages. Every plug-in call runs on the plug-in
// apartment; what it causes is handed back through a descriptor WeeChat watches (hook_fd), so
// WeeChat's loop never waits for a plug-in.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hosting/fd_waker.h"
#include "hosting/host_side.h"
#include "hosting/plugin_host.h"
#include "weechat/channel_choice.h"
#include "weechat/weechat_api.h"
#include "weechat/weechat_config.h"

namespace quizzle::weechat {

class WeechatHost final : public hosting::HostSide {
 public:
  // Hooks /quizzle, the channel lines, the typed lines and the hand-back, then loads the plug-ins
  // chosen last time. Throws std::system_error when the hand-back cannot be made.
  WeechatHost();
  WeechatHost(const WeechatHost&) = delete;
  WeechatHost& operator=(const WeechatHost&) = delete;
  // Releases the plug-ins. A call still running after a moment is left to end by itself, its
  // plug-in unreleased; this module then stays in memory for that thread.
  ~WeechatHost() override;

  // What the /quizzle command works on.
  static std::string_view DefaultPlugin();  // the class /quizzle load loads when given none
  WeechatConfig& Config() { return config_; }
  const ChannelChoice& Channels() const { return channels_; }
  // (Re)starts the plug-ins named by the setting, or stops them when it is empty; `buffer` is
  // where /quizzle load was typed. Stop says whether any were running.
  void StartPlugins(struct t_gui_buffer* buffer);
  bool StopPlugins();
  // The plug-ins a command typed in `buffer` goes to, their next effects shown there; null when
  // none are loaded.
  hosting::PluginHost* PluginsFor(struct t_gui_buffer* buffer);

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
  static int OnHandBack(const void* self, void*, int fd);
  static int OnPrivmsg(const void* self, void*, const char* signal, const char* type, void* data);
  static char* OnTypedText(const void* self, void*, const char* modifier, const char* bufferPointer,
                           const char* text);

  void Received(std::string_view server, std::string_view rawLine);
  // What WeeChat should still run of `text` typed in `buffer`: the lines left for the plug-ins
  // are taken out (and offered to them), WeeChat's own commands stay.
  std::vector<std::string> KeepForWeechat(struct t_gui_buffer* buffer, std::string_view text);
  void Offer(const std::string& bufferName, std::string line);

  // The buffer and channel the plug-ins' next effects belong to, set in the apartment's order.
  void SetContext(std::string bufferName);
  struct t_gui_buffer* OutputBuffer();

  WeechatConfig config_;
  hosting::FdWaker handBack_;
  std::unique_ptr<hosting::PluginHost> plugins_;
  ChannelChoice channels_;
  std::string context_;     // full name of the buffer the current effects belong to
  bool resending_ = false;  // a declined line on its way back into WeeChat
  std::vector<struct t_hook*> hooks_;
};

}  // namespace quizzle::weechat
