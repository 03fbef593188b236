#include "weechat/weechat_host.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <system_error>

#include "hosting/plugin_registration.h"
#include "hosting/release_waits.h"
#include "platform/module_path.h"
#include "platform/settings_store.h"
#include "platform/text_cuts.h"
#include "platform/user_data.h"
#include "weechat/incoming_line.h"
#include "weechat/quizzle_command.h"
#include "weechat/weechat_lookups.h"

namespace quizzle::weechat {
namespace {

namespace fs = std::filesystem;

// The plug-in /quizzle load loads when given none, and the module that serves it: in the same
// prefix as this plug-in (PREFIX/share/weechat/plugins and PREFIX/lib/quizzle), in the build
// tree (weechat/ and bin/), or where it was installed when this plug-in was copied elsewhere.
const hosting::BundledModule Bundled{
    "Quizzle.clsPlugin", "Quizzle.so", {"../../../lib/quizzle", "../bin", QUIZZLE_INSTALLED_MODULE_DIR}};

// This module's own file; its folder is where the bundled module's folders start.
fs::path ThisModule() {
  static const char marker = 0;
  return platform::ModuleFilePath(&marker);
}

fs::path WeechatDataFolder() {
  char* folder = weechat_info_get("weechat_data_dir", "");
  const fs::path path = folder != nullptr ? folder : "";
  std::free(folder);
  return path;
}

// Copies `from` to `to` unless `to` is there already; true when it copied.
bool TakeOver(const fs::path& from, const fs::path& to) {
  std::error_code error;
  if (fs::exists(to, error) || !fs::is_regular_file(from, error)) return false;
  fs::create_directories(to.parent_path(), error);
  return fs::copy_file(from, to, error);
}

// The plug-ins keep their files in WeeChat's own data folder, as WeeChat's plug-ins do:
// DATA/quizzle/Trivia holds Custom.dat and the user's own answer files (those it lacks are read
// from the answer files installed with the module), DATA/quizzle the settings. The Trivia folder
// is made here (the plug-ins never make it). What Quizzle learned and was told before, in the
// places it keeps them without a host's folders, is copied in once, so nothing is lost.
hosting::PluginFolders PluginFoldersIn(const fs::path& data) {
  if (data.empty()) return {};
  const hosting::PluginFolders folders{data / "quizzle" / "Trivia", data / "quizzle"};
  std::error_code error;
  fs::create_directories(folders.triviaFolder, error);
  if (error) Say(nullptr, "cannot make " + folders.triviaFolder.string() + ": " + error.message(), "error");
  try {
    std::vector<fs::path> learnedBefore{platform::UserDataFolder("quizzle") / "Trivia" / "Custom.dat"};
    if (const auto bundled = hosting::FindBundledModule(Bundled, ThisModule().parent_path()))
      learnedBefore.insert(learnedBefore.begin(), bundled->parent_path() / "Trivia" / "Custom.dat");
    for (const fs::path& before : learnedBefore) {
      if (!TakeOver(before, folders.triviaFolder / "Custom.dat")) continue;
      Say(nullptr,
          "the pairs learned in " + before.string() + " are kept in " + folders.triviaFolder.string() + " now");
      break;
    }
    if (TakeOver(platform::SettingsFile(u"Quizzle"), platform::SettingsFile(u"Quizzle", folders.settingsRoot)))
      Say(nullptr, "Quizzle's timings and trivia bots are kept in " + folders.settingsRoot.string() + " now");
  } catch (const std::exception&) {
    // No home folder: nothing of the user's own to take over.
  }
  return folders;
}

}  // namespace

std::string_view WeechatHost::DefaultPlugin() { return Bundled.progId; }

WeechatHost::WeechatHost() : folders_(PluginFoldersIn(WeechatDataFolder())) {
  channels_ = ChannelChoice::FromSetting(config_.Channels());
  config_.OnChannelsChanged([this] {
    channels_ = ChannelChoice::FromSetting(config_.Channels());
    FollowChannels();
  });
  hooks_.push_back(weechat_hook_fd(handBack_.Fd(), 1, 0, 0, &WeechatHost::OnHandBack, this, nullptr));
  hooks_.push_back(weechat_hook_signal("*,irc_in2_privmsg", &WeechatHost::OnPrivmsg, this, nullptr));
  hooks_.push_back(weechat_hook_modifier("input_text_for_buffer", &WeechatHost::OnTypedText, this, nullptr));
  hooks_.push_back(HookQuizzleCommand(*this));
  StartPlugins(nullptr);
}

WeechatHost::~WeechatHost() {
  config_.OnChannelsChanged({});
  StopPlugins();
  for (struct t_hook* hook : hooks_) weechat_unhook(hook);
}

void WeechatHost::StartPlugins(struct t_gui_buffer* buffer) {
  StopPlugins();
  const std::vector<std::string> requested = platform::Words(config_.Plugins(), ',');
  if (requested.empty()) return;
  std::vector<std::string> problems;
  progIds_ = hosting::PreparePlugins(requested, Bundled, ThisModule().parent_path(), problems);
  for (const std::string& problem : problems) Say(buffer, problem, "error");
  if (const auto notice = hosting::BundledModuleNotice(requested, Bundled)) Say(buffer, *notice);
  FollowChannels();
}

bool WeechatHost::StopPlugins() {
  const bool loaded = PluginsLoaded();
  StopPlayers(std::move(players_));
  players_.clear();
  progIds_.clear();
  return loaded;
}

void WeechatHost::FollowChannels() {
  std::vector<std::unique_ptr<ChannelPlayer>> dropped;
  for (auto& player : players_)
    if (!channels_.Contains(player->Channel().server, player->Channel().channel)) dropped.push_back(std::move(player));
  std::erase(players_, nullptr);
  StopPlayers(std::move(dropped));
  if (!PluginsLoaded()) return;
  for (const ChosenChannel& channel : channels_.All())
    if (PlayerOf(channel.server, channel.channel) == nullptr) StartPlayer(channel);
}

void WeechatHost::StartPlayer(const ChosenChannel& channel) {
  players_.push_back(std::make_unique<ChannelPlayer>(
      channel, config_, handBack_, folders_,
      [this](struct t_gui_buffer* buffer, const std::string& line) { GiveBack(buffer, line); }));
  players_.back()->Start(progIds_);
}

void WeechatHost::StopPlayers(std::vector<std::unique_ptr<ChannelPlayer>> players) {
  std::vector<hosting::PluginHost*> hosts;
  for (auto& player : players) hosts.push_back(&player->Plugins());
  if (hosting::ShutdownTogether(hosts, hosting::release_wait::InsideClient)) return;
  // An apartment thread still runs a plug-in call inside this module: keep the module's code in
  // memory after WeeChat lets go of it, so that the thread can end when the call returns.
  ::dlopen(ThisModule().c_str(), RTLD_NOW | RTLD_NODELETE);  // never closed: it only pins
  Say(nullptr, "a plug-in call was still running; it ends by itself, its plug-in is not released", "error");
}

ChannelPlayer* WeechatHost::PlayerOf(std::string_view server, std::string_view channel) {
  for (auto& player : players_)
    if (IsSameChannel(player->Channel(), server, channel)) return player.get();
  return nullptr;
}

std::vector<ChannelPlayer*> WeechatHost::PlayersFor(struct t_gui_buffer* buffer) {
  if (const auto here = ChannelOf(buffer))
    if (ChannelPlayer* player = PlayerOf(here->server, here->channel)) return {player};
  std::vector<ChannelPlayer*> all;
  for (auto& player : players_) all.push_back(player.get());
  return all;
}

// --- WeeChat's calls

int WeechatHost::OnHandBack(const void* self, void*, int) {
  static_cast<WeechatHost*>(const_cast<void*>(self))->handBack_.Drain();
  return WEECHAT_RC_OK;
}

int WeechatHost::OnPrivmsg(const void* self, void*, const char* signal, const char*, void* data) {
  const std::string_view name = signal;
  static_cast<WeechatHost*>(const_cast<void*>(self))
      ->Received(name.substr(0, name.find(',')), static_cast<const char*>(data));
  return WEECHAT_RC_OK;
}

void WeechatHost::Received(std::string_view server, std::string_view rawLine) {
  if (players_.empty()) return;
  auto event = ChannelEventOf(rawLine, OwnNick(server), false);
  if (!event) return;
  ChannelPlayer* player = PlayerOf(server, event->statstring);
  if (player == nullptr) return;
  player->Received(std::move(*event));
}

char* WeechatHost::OnTypedText(const void* self, void*, const char*, const char* bufferPointer, const char* text) {
  auto& host = *static_cast<WeechatHost*>(const_cast<void*>(self));
  if (host.resending_ || text == nullptr) return nullptr;
  const auto channel = ChannelOf(BufferAt(bufferPointer));
  ChannelPlayer* player = channel ? host.PlayerOf(channel->server, channel->channel) : nullptr;
  if (player == nullptr) return nullptr;
  const std::string_view typed = text;
  const std::vector<std::string> kept = host.KeepForWeechat(*player, typed);
  if (kept.size() == static_cast<std::size_t>(std::count(typed.begin(), typed.end(), '\n')) + 1) return nullptr;
  return ::strdup(platform::Joined(kept, "\n").c_str());
}

std::vector<std::string> WeechatHost::KeepForWeechat(ChannelPlayer& player, std::string_view text) {
  std::vector<std::string> kept;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line(text.substr(start, end - start));
    // WeeChat's own commands (/quit, /plugin, /quizzle ...) never wait for a busy plug-in.
    if (line.empty() || IsWeechatCommand(line)) kept.push_back(std::move(line));
    else player.Typed(std::move(line));
    start = end + 1;
  }
  return kept;
}

void WeechatHost::GiveBack(struct t_gui_buffer* buffer, const std::string& line) {
  if (buffer == nullptr) return;
  // Back to WeeChat as typed: said in the channel, or WeeChat's answer to an unknown command.
  resending_ = true;
  weechat_command(buffer, line.c_str());
  resending_ = false;
}

}  // namespace quizzle::weechat
