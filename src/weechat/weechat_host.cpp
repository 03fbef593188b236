#include "weechat/weechat_host.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "hosting/failure_text.h"
#include "hosting/outgoing_text.h"
#include "hosting/plugin_registration.h"
#include "hosting/release_waits.h"
#include "hosting/typed_line_policy.h"
#include "platform/module_path.h"
#include "platform/text_cuts.h"
#include "weechat/incoming_line.h"
#include "weechat/quizzle_command.h"
#include "weechat/weechat_lookups.h"

namespace quizzle::weechat {
namespace {

// The plug-in /quizzle load loads when given none, and the module that serves it: in the same
// prefix as this plug-in (PREFIX/share/weechat/plugins and PREFIX/lib/quizzle), in the build
// tree (weechat/ and bin/), or where it was installed when this plug-in was copied elsewhere.
const hosting::BundledModule Bundled{
    "Quizzle.clsPlugin", "Quizzle.so", {"../../../lib/quizzle", "../bin", QUIZZLE_INSTALLED_MODULE_DIR}};

// This module's own file; its folder is where the bundled module's folders start.
std::filesystem::path ThisModule() {
  static const char marker = 0;
  return platform::ModuleFilePath(&marker);
}

}  // namespace

std::string_view WeechatHost::DefaultPlugin() { return Bundled.progId; }

WeechatHost::WeechatHost() {
  channels_ = ChannelChoice::FromSetting(config_.Channels());
  config_.OnChannelsChanged([this] { channels_ = ChannelChoice::FromSetting(config_.Channels()); });
  hooks_.push_back(weechat_hook_fd(handBack_.Fd(), 1, 0, 0, &WeechatHost::OnHandBack, this, nullptr));
  hooks_.push_back(weechat_hook_signal("*,irc_in2_privmsg", &WeechatHost::OnPrivmsg, this, nullptr));
  hooks_.push_back(weechat_hook_modifier("input_text_for_buffer", &WeechatHost::OnTypedText, this, nullptr));
  hooks_.push_back(HookQuizzleCommand(*this));
  StartPlugins(nullptr);
}

WeechatHost::~WeechatHost() {
  StopPlugins();
  for (struct t_hook* hook : hooks_) weechat_unhook(hook);
}

void WeechatHost::StartPlugins(struct t_gui_buffer* buffer) {
  StopPlugins();
  const std::vector<std::string> requested = platform::Words(config_.Plugins(), ',');
  if (requested.empty()) return;
  std::vector<std::string> problems;
  const auto progIds = hosting::PreparePlugins(requested, Bundled, ThisModule().parent_path(), problems);
  for (const std::string& problem : problems) Say(buffer, problem, "error");
  if (const auto notice = hosting::BundledModuleNotice(requested, Bundled)) Say(buffer, *notice);

  std::string profile = "Default";
  if (!channels_.All().empty()) profile = channels_.All().front().server;
  else if (const std::string server = LocalVariable(buffer, "server"); !server.empty()) profile = server;

  context_ = FullName(buffer);
  plugins_ = std::make_unique<hosting::PluginHost>(*this, handBack_);
  SetContext(context_);
  plugins_->Create(progIds);
  plugins_->Start(profile);
}

bool WeechatHost::StopPlugins() {
  if (!plugins_) return false;
  if (!plugins_->Shutdown(hosting::release_wait::InsideClient)) {
    // The apartment thread still runs a plug-in call inside this module: keep the module's code
    // in memory after WeeChat lets go of it, so that the thread can end when the call returns.
    ::dlopen(ThisModule().c_str(), RTLD_NOW | RTLD_NODELETE);  // never closed: it only pins
    Say(nullptr, "a plug-in call was still running; it ends by itself, its plug-in is not released", "error");
  }
  plugins_.reset();
  return true;
}

hosting::PluginHost* WeechatHost::PluginsFor(struct t_gui_buffer* buffer) {
  if (plugins_) SetContext(FullName(buffer));
  return plugins_.get();
}

void WeechatHost::SetContext(std::string bufferName) {
  // The calls queued from now on carry it: their effects come after EffectsFrom(bufferName), so a
  // Send during a call goes to that call's channel even while earlier calls are still running.
  if (plugins_) plugins_->SetOrigin(std::move(bufferName));
}

struct t_gui_buffer* WeechatHost::OutputBuffer() {
  if (!config_.OwnBuffer()) return BufferNamed(context_);
  struct t_gui_buffer* own = weechat_buffer_search(weechat_plugin->name, "quizzle");
  if (own == nullptr) {
    own = weechat_buffer_new("quizzle", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (own != nullptr) weechat_buffer_set(own, "title", "Quizzle: lines of the plug-ins");
  }
  return own;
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
  if (!plugins_) return;
  auto event = ChannelEventOf(rawLine, OwnNick(server), false);
  if (!event || !channels_.Contains(server, event->statstring)) return;
  SetContext(FullName(ChannelBuffer({std::string(server), event->statstring})));
  plugins_->Receive(std::move(*event));
}

char* WeechatHost::OnTypedText(const void* self, void*, const char*, const char* bufferPointer, const char* text) {
  auto& host = *static_cast<WeechatHost*>(const_cast<void*>(self));
  if (host.resending_ || !host.plugins_ || text == nullptr) return nullptr;
  struct t_gui_buffer* buffer = BufferAt(bufferPointer);
  const auto channel = ChannelOf(buffer);
  if (!channel || !host.channels_.Contains(channel->server, channel->channel)) return nullptr;
  const std::string_view typed = text;
  const std::vector<std::string> kept = host.KeepForWeechat(buffer, typed);
  if (kept.size() == static_cast<std::size_t>(std::count(typed.begin(), typed.end(), '\n')) + 1) return nullptr;
  return ::strdup(platform::Joined(kept, "\n").c_str());
}

std::vector<std::string> WeechatHost::KeepForWeechat(struct t_gui_buffer* buffer, std::string_view text) {
  std::vector<std::string> kept;
  const std::string bufferName = FullName(buffer);
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string line(text.substr(start, end - start));
    // WeeChat's own commands (/quit, /plugin, /quizzle ...) never wait for a busy plug-in.
    if (line.empty() || IsWeechatCommand(line)) kept.push_back(std::move(line));
    else Offer(bufferName, std::move(line));
    start = end + 1;
  }
  return kept;
}

void WeechatHost::Offer(const std::string& bufferName, std::string line) {
  SetContext(bufferName);
  plugins_->OfferTypedLine(line, [this, bufferName, line](hosting::PluginSet::Offer offer) {
    // WeeChat's own commands were never offered: everything else the plug-ins leave is WeeChat's.
    if (hosting::FateOfTypedLine(hosting::KindOfTypedLine(line, false), offer) == hosting::TypedLineFate::Done) return;
    struct t_gui_buffer* buffer = BufferNamed(bufferName);
    if (buffer == nullptr) return;
    // Back to WeeChat as typed: said in the channel, or WeeChat's answer to an unknown command.
    resending_ = true;
    weechat_command(buffer, line.c_str());
    resending_ = false;
  });
}

// --- what the plug-ins caused

void WeechatHost::PluginInfo(std::string_view line) { Say(OutputBuffer(), line); }

void WeechatHost::PluginMenuEntry(std::string_view entry) {
  Say(OutputBuffer(), "menu entry \"" + std::string(entry) + "\": type /quizzle menu " + std::string(entry));
}

void WeechatHost::PluginChat(std::int32_t colour, std::string_view text) {
  weechat_printf_date_tags(OutputBuffer(), 0, "no_highlight,quizzle_chat", "%s%.*s", ColourCode(colour).c_str(),
                           static_cast<int>(text.size()), text.data());
}

void WeechatHost::PluginSend(std::string_view text) {
  const auto channel = ChannelOf(BufferNamed(context_));
  if (!channel) return Notice("a plug-in said a line outside any channel; it was not sent");
  const std::string line = hosting::SanitiseChatText(text);
  if (line.empty()) return;
  // The IRC plug-in sends it as the user's own line, never as a command, and splits long lines.
  const std::string request = channel->server + ";" + channel->channel + ";priority_high,user_message;;" + line;
  weechat_hook_signal_send("irc_input_send", WEECHAT_HOOK_SIGNAL_STRING, const_cast<char*>(request.c_str()));
}

void WeechatHost::ProfileLock(std::string_view pluginName, bool locked) {
  Say(OutputBuffer(), hosting::ProfileLockLine(pluginName, locked));
}

void WeechatHost::Error(std::string_view operation, std::int32_t number, std::string_view description) {
  Say(OutputBuffer(), hosting::FailureLine(operation, number, description), "error");
}

void WeechatHost::Notice(std::string_view text) { Say(OutputBuffer(), text); }

}  // namespace quizzle::weechat
