#include "weechat/channel_player.h"

#include "hosting/answer_file_choice.h"
#include "hosting/failure_text.h"
#include "hosting/outgoing_text.h"
#include "hosting/typed_line_policy.h"
#include "weechat/weechat_lookups.h"

namespace quizzle::weechat {

ChannelPlayer::ChannelPlayer(ChosenChannel channel, WeechatConfig& config, hosting::HostLoop& loop,
                             hosting::PluginFolders folders, GiveBack giveBack)
    : channel_(std::move(channel)),
      config_(config),
      giveBack_(std::move(giveBack)),
      plugins_(*this, loop, std::move(folders)) {}

void ChannelPlayer::Start(const std::vector<std::string>& progIds) {
  plugins_.Create(progIds);
  plugins_.Start(channel_.server);
  if (const auto file = config_.AnswerFile(channel_.FullName())) LoadAnswerFileAgain(*file);
}

void ChannelPlayer::LoadAnswerFileAgain(const std::string& file) {
  ShowIn({});
  // Once per start: a file that cannot be loaded now is told about, and stays chosen for the next
  // start (it may be back by then) unless another is loaded.
  plugins_.OfferTypedLine(hosting::LoadAnswerLine(file), [this, file](hosting::PluginSet::Offer offer) {
    if (offer != hosting::PluginSet::Offer::Taken)
      Notice("the answer file " + file + ", loaded in " + channel_.FullName() +
             " last time, could not be loaded again: type /loadanswer " + file +
             " there to try again, or another file");
  });
}

void ChannelPlayer::ShowIn(std::string bufferName) {
  // The calls queued from now on carry it: their effects come after EffectsFrom(bufferName).
  plugins_.SetOrigin(std::move(bufferName));
}

struct t_gui_buffer* ChannelPlayer::OutputBuffer() {
  if (config_.OwnBuffer()) {
    struct t_gui_buffer* own = weechat_buffer_search(weechat_plugin->name, "quizzle");
    if (own == nullptr) {
      own = weechat_buffer_new("quizzle", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
      if (own != nullptr) weechat_buffer_set(own, "title", "Quizzle: lines of the plug-ins");
    }
    return own;
  }
  return context_.empty() ? ChannelBuffer(channel_) : BufferNamed(context_);
}

void ChannelPlayer::Received(hosting::ChatEvent event) {
  ShowIn({});
  plugins_.Receive(std::move(event));
}

void ChannelPlayer::Typed(std::string line) {
  ShowIn({});
  plugins_.OfferTypedLine(line, [this, line](hosting::PluginSet::Offer offer) {
    if (offer == hosting::PluginSet::Offer::Taken) {
      if (const auto file = hosting::AnswerFileChosenBy(line)) config_.SetAnswerFile(channel_.FullName(), *file);
    }
    // WeeChat's own commands were never offered: everything else the plug-ins leave is WeeChat's.
    if (hosting::FateOfTypedLine(hosting::KindOfTypedLine(line, false), offer) != hosting::TypedLineFate::Done)
      giveBack_(ChannelBuffer(channel_), line);
  });
}

hosting::PluginHost& ChannelPlayer::PluginsShownIn(struct t_gui_buffer* buffer) {
  ShowIn(FullName(buffer));
  return plugins_;
}

// --- what the plug-ins caused

void ChannelPlayer::PluginInfo(std::string_view line) { Say(OutputBuffer(), line); }

void ChannelPlayer::PluginMenuEntry(std::string_view entry) {
  Say(OutputBuffer(), "menu entry \"" + std::string(entry) + "\": type /quizzle menu " + std::string(entry));
}

void ChannelPlayer::PluginChat(std::int32_t colour, std::string_view text) {
  weechat_printf_date_tags(OutputBuffer(), 0, "no_highlight,quizzle_chat", "%s%.*s", ColourCode(colour).c_str(),
                           static_cast<int>(text.size()), text.data());
}

void ChannelPlayer::PluginSend(std::string_view text) {
  const std::string line = hosting::SanitiseChatText(text);
  if (line.empty()) return;
  // The IRC plug-in sends it as the user's own line, never as a command, and splits long lines.
  const std::string request = channel_.server + ";" + channel_.channel + ";priority_high,user_message;;" + line;
  weechat_hook_signal_send("irc_input_send", WEECHAT_HOOK_SIGNAL_STRING, const_cast<char*>(request.c_str()));
}

void ChannelPlayer::ProfileLock(std::string_view pluginName, bool locked) {
  Say(OutputBuffer(), hosting::ProfileLockLine(pluginName, locked));
}

void ChannelPlayer::Error(std::string_view operation, std::int32_t number, std::string_view description) {
  Say(OutputBuffer(), hosting::FailureLine(operation, number, description), "error");
}

void ChannelPlayer::Notice(std::string_view text) { Say(OutputBuffer(), text); }

}  // namespace quizzle::weechat
