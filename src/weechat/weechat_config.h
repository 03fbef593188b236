#pragma once
// The plug-in's settings, kept by WeeChat in a file of their own (quizzle.conf), as WeeChat's own
// plug-ins keep theirs: /set quizzle.* shows and changes them, /reload quizzle reads them again.
// A change made through this class is written at once, so that it outlives a crash.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "weechat/weechat_api.h"

namespace quizzle::weechat {

class WeechatConfig {
 public:
  // Reads quizzle.conf (WeeChat creates it with the defaults when it is missing) and takes over
  // the settings earlier versions kept in plugins.var.quizzle.*.
  WeechatConfig();
  WeechatConfig(const WeechatConfig&) = delete;
  WeechatConfig& operator=(const WeechatConfig&) = delete;
  // Writes and frees the file.
  ~WeechatConfig();

  // quizzle.start.plugins: class names or module files, comma-separated.
  std::string Plugins() const;
  void SetPlugins(const std::string& plugins);
  // quizzle.start.channels: SERVER.#CHANNEL names, comma-separated. `changed` runs whenever it
  // changes, also through /set or /reload.
  std::string Channels() const;
  void SetChannels(const std::string& channels);
  void OnChannelsChanged(std::function<void()> changed) { channelsChanged_ = std::move(changed); }
  // quizzle.look.output: the plug-ins' lines in a buffer of their own ("buffer") instead of the
  // channel's ("channel").
  bool OwnBuffer() const;
  void SetOwnBuffer(bool own);
  // quizzle.answer_file.SERVER.#CHANNEL: the answer file last loaded in that channel, loaded
  // again at start; nothing when none was (or answering was stopped). An empty `file` forgets.
  std::optional<std::string> AnswerFile(const std::string& channel) const;
  void SetAnswerFile(const std::string& channel, const std::string& file);

 private:
  static int Reload(const void* self, void*, struct t_config_file* file);
  static void ChannelsChanged(const void* self, void*, struct t_config_option*);
  static int CreateAnswerFile(const void*, void*, struct t_config_file*, struct t_config_section*, const char* name,
                              const char* value);
  void TakeOverPluginVariables();
  void Save();

  struct t_config_file* file_ = nullptr;
  struct t_config_option* plugins_ = nullptr;
  struct t_config_option* channels_ = nullptr;
  struct t_config_option* output_ = nullptr;
  struct t_config_section* answerFiles_ = nullptr;
  std::function<void()> channelsChanged_;
};

}  // namespace quizzle::weechat
