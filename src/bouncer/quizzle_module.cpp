// The ZNC module "quizzle": plays chat-bot plug-ins (Quizzle first) through the user's own ZNC
// network. Channel lines become chat events, the user's lines go to the plug-ins first, the
// plug-ins' lines go to the channel as the user's own, and their chat lines come from *quizzle.
//
// ZNC runs every module on its one main thread and is not thread-safe; plug-ins block while they
// "type". So every plug-in call goes to the plug-in apartment (hosting::PluginHost) and returns at
// once, and what the plug-ins do comes back through an eventfd that ZNC's loop polls with its
// sockets (WakeSocket): nothing here ever waits for a plug-in, except a bounded wait at unload.
#include <dlfcn.h>

#include <znc/Chan.h>
#include <znc/IRCNetwork.h>
#include <znc/Message.h>
#include <znc/Modules.h>
#include <znc/znc.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "bouncer/chat_colour.h"
#include "bouncer/module_arguments.h"
#include "bouncer/waiting_lines.h"
#include "bouncer/wake_socket.h"
#include "hosting/chat_event_ids.h"
#include "hosting/failure_text.h"
#include "hosting/fd_waker.h"
#include "hosting/irc_formatting.h"
#include "hosting/outgoing_text.h"
#include "hosting/plugin_host.h"
#include "hosting/plugin_registration.h"
#include "hosting/release_waits.h"
#include "hosting/typed_line_policy.h"
#include "hosting/typed_line_router.h"
#include "hosting/visible_text.h"

namespace {

using namespace quizzle;
namespace event_id = hosting::event_id;

// The plug-in this module ships with: Quizzle.so in the module's data folder beside the installed
// module (<modules>/quizzle/), in lib/quizzle/ of the prefix this module was installed into
// (lib/znc/quizzle.so), or one folder up in a build tree (bin/znc/quizzle.so).
const hosting::BundledModule Bundle{"Quizzle.clsPlugin", "Quizzle.so", {"quizzle", "../quizzle", ".."}};
constexpr std::size_t KeptChatLines = 50;

class QuizzleModule final : public CModule, private hosting::HostSide {
 public:
  MODCONSTRUCTOR(QuizzleModule) {
    AddHelpCommand();
    AddCommand("menu", "[ENTRY]", "Click a plug-in's menu entry (without ENTRY: list them)",
               [this](const CString& line) { router_->MenuCommand().run(line.Token(1, true)); });
    AddCommand("profile", "[NAME]", "Switch to the profile NAME (without NAME: show the current one)",
               [this](const CString& line) { router_->ProfileCommand().run(line.Token(1, true)); });
    AddCommand("channels", "[#CHANNEL ...]", "Play in these channels (without any: show them)",
               [this](const CString& line) { SetChannels(line.Token(1, true)); });
    AddCommand("colours", "on|off", "Colour the plug-ins' lines from *quizzle", [this](const CString& line) {
      SetSwitch("colours", line.Token(1), "on", "off");
    });
    AddCommand("formatting", "strip|keep", "Remove IRC colours and bold from lines before the plug-ins see them",
               [this](const CString& line) { SetSwitch("formatting", line.Token(1), "strip", "keep"); });
  }

  ~QuizzleModule() override {
    if (!plugins_) return;
    // A plug-in still inside a call cannot be interrupted: the call ends by itself on the left
    // thread (in code that stays mapped, see OnLoad), nothing more runs and that plug-in is not
    // released.
    if (!plugins_->Shutdown(hosting::release_wait::InsideBouncer))
      PutModule("A plug-in is still busy: it is left to finish by itself and is not released");
  }

  bool OnLoad(const CString& arguments, CString& message) override {
    // The component runtime linked into this file lives as long as the process (it keeps the
    // plug-in modules it loaded, and a busy plug-in's thread may outlive an unload), so the file
    // stays mapped once loaded. A new build of the module therefore takes a ZNC restart.
    ::dlopen(GetModPath().c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    arguments_ = bouncer::ParseModuleArguments(arguments);
    std::vector<std::string> problems;
    const std::filesystem::path moduleFolder = std::filesystem::path(GetModPath().c_str()).parent_path();
    const std::vector<std::string> requested =
        arguments_.plugins.empty() ? std::vector<std::string>{Bundle.progId} : arguments_.plugins;
    const std::vector<std::string> progIds = hosting::PreparePlugins(requested, Bundle, moduleFolder, problems);
    for (const std::string& problem : problems) PutChat(problem);
    if (const auto notice = hosting::BundledModuleNotice(requested, Bundle)) PutChat(*notice);
    try {
      WakeSocket();
    } catch (const std::exception& error) {
      message = CString("Cannot wake ZNC's loop: ") + error.what();
      return false;
    }
    plugins_ = std::make_unique<hosting::PluginHost>(static_cast<HostSide&>(*this), *waker_);
    router_ = std::make_unique<hosting::TypedLineRouter>(
        *plugins_, static_cast<HostSide&>(*this), [this](std::string_view text) { Say(PlayChannel(), text); },
        /*answerAtOnce*/ true);
    router_->SetCommands({router_->MenuCommand(), router_->ProfileCommand(), router_->HelpCommand()});
    plugins_->Create(progIds);
    plugins_->Start(GetNetwork() ? GetNetwork()->GetName() : CString("Default"));
    message = arguments_.channels.empty() ? CString("No channel yet: use 'channels #CHANNEL'") : PlayingIn();
    return true;
  }

  // Chat from the network.
  EModRet OnChanTextMessage(CTextMessage& line) override {
    HeardInChannel(event_id::Talk, line.GetNick().GetNick(), line.GetText(), line.GetTarget());
    return CONTINUE;
  }
  EModRet OnChanActionMessage(CActionMessage& line) override {
    HeardInChannel(event_id::Emote, line.GetNick().GetNick(), line.GetText(), line.GetTarget());
    return CONTINUE;
  }
  EModRet OnChanNoticeMessage(CNoticeMessage& line) override {
    HeardInChannel(event_id::Notice, line.GetNick().GetNick(), line.GetText(), line.GetTarget());
    return CONTINUE;
  }
  EModRet OnPrivTextMessage(CTextMessage& line) override {
    HeardPrivately(event_id::Whisper, line.GetNick().GetNick(), line.GetText());
    return CONTINUE;
  }
  EModRet OnPrivActionMessage(CActionMessage& line) override {
    HeardPrivately(event_id::PrivateEmote, line.GetNick().GetNick(), line.GetText());
    return CONTINUE;
  }
  EModRet OnPrivNoticeMessage(CNoticeMessage& line) override {
    HeardPrivately(event_id::Notice, line.GetNick().GetNick(), line.GetText());
    return CONTINUE;
  }
  void OnJoinMessage(CJoinMessage& line) override {
    HeardInChannel(event_id::Join, line.GetNick().GetNick(), line.GetTarget(), line.GetTarget());
  }
  void OnPartMessage(CPartMessage& line) override {
    HeardInChannel(event_id::Leave, line.GetNick().GetNick(), line.GetReason(), line.GetTarget());
  }
  void OnKickMessage(CKickMessage& line) override {
    HeardInChannel(event_id::Kick, line.GetKickedNick(), line.GetReason(), line.GetTarget());
  }
  EModRet OnTopicMessage(CTopicMessage& line) override {
    HeardInChannel(event_id::Topic, line.GetNick().GetNick(), line.GetTopic(), line.GetTarget());
    return CONTINUE;
  }
  void OnQuitMessage(CQuitMessage& line, const std::vector<CChan*>& channels) override {
    if (const CChan* channel = FirstPlayed(channels))
      Heard(event_id::Quit, line.GetNick().GetNick(), line.GetReason(), channel->GetName());
  }
  void OnNickMessage(CNickMessage& line, const std::vector<CChan*>& channels) override {
    if (const CChan* channel = FirstPlayed(channels))
      Heard(event_id::NickChange, line.GetOldNick(), line.GetNewNick(), channel->GetName());
  }

  // The user's side: a line typed in a played channel goes to the plug-ins first and reaches the
  // channel only when none takes it.
  EModRet OnUserTextMessage(CTextMessage& line) override {
    const std::string channel = line.GetTarget();
    if (!bouncer::PlaysIn(arguments_, channel)) return CONTINUE;
    const std::string text = line.GetText();
    CClient* typedBy = GetClient();
    plugins_->SetOrigin(channel);
    plugins_->OfferTypedLine(text, [this, channel, text, typedBy](hosting::PluginSet::Offer offer) {
      // The client sent it as chat: a line the plug-ins leave is said as typed, "/word" too.
      if (hosting::FateOfTypedLine(hosting::KindOfTypedLine(text, false), offer) != hosting::TypedLineFate::Done)
        Say(channel, text, typedBy);
    });
    return HALT;
  }

  // *quizzle: a line starting with "/" is typed to the plug-ins (then /menu, /profile, /help);
  // other lines are this module's commands.
  void OnModCommand(const CString& line) override {
    plugins_->SetOrigin(PlayChannel());
    if (!line.StartsWith("/")) {
      HandleCommand(line);
      return;
    }
    router_->Typed(line);
  }

  void OnClientLogin() override {
    for (const std::string& line : waiting_.TakeAll()) PutModule(line);
  }

 private:
  void WakeSocket() {
    waker_ = std::make_unique<hosting::FdWaker>();
    bouncer::WakeSocket::Start(*this, *waker_);
  }

  bool ColoursOn() const { return GetNV("colours") != "off"; }
  bool StripsFormatting() const { return GetNV("formatting") != "keep"; }

  void SetSwitch(const CString& name, const CString& value, const CString& on, const CString& off) {
    if (value.Equals(on) || value.Equals(off)) SetNV(name, value.AsLower());
    PutModule(name + ": " + (GetNV(name).empty() ? on : GetNV(name)));
  }

  void SetChannels(const CString& list) {
    if (!list.empty()) {
      const bouncer::ModuleArguments wanted = bouncer::ParseModuleArguments(list);
      arguments_.channels = wanted.channels;
      // ZNC keeps the arguments in its configuration, which it writes only now and then: written
      // at once, the choice outlives a crash.
      SetArgs(arguments_.ToString());
      if (!CZNC::Get().WriteConfig()) PutModule("ZNC could not save its configuration: the channels hold until it stops");
    }
    PutModule(arguments_.channels.empty() ? CString("No channel") : PlayingIn());
  }

  CString PlayingIn() const {
    CString text = "Playing in";
    for (const std::string& channel : arguments_.channels) text += " " + channel;
    return text;
  }

  // The channel a plug-in's Send goes to when no call from a channel is running: the first one.
  std::string PlayChannel() const {
    return arguments_.channels.empty() ? std::string() : arguments_.channels.front();
  }

  const CChan* FirstPlayed(const std::vector<CChan*>& channels) const {
    for (const CChan* channel : channels)
      if (bouncer::PlaysIn(arguments_, channel->GetName())) return channel;
    return nullptr;
  }

  void HeardInChannel(std::int32_t eventId, const CString& who, const CString& text, const CString& channel) {
    if (bouncer::PlaysIn(arguments_, channel)) Heard(eventId, who, text, channel);
  }

  void HeardPrivately(std::int32_t eventId, const CString& who, const CString& text) {
    if (!arguments_.channels.empty()) Heard(eventId, who, text, GetNetwork()->GetCurNick(), PlayChannel());
  }

  // `sendTo`: where the plug-ins' Send goes during this call (the channel, or the first one).
  void Heard(std::int32_t eventId, const CString& who, const CString& text, const CString& statstring,
             std::optional<std::string> sendTo = std::nullopt) {
    plugins_->SetOrigin(sendTo.value_or(statstring));
    plugins_->Receive({eventId, who, StripsFormatting() ? hosting::StripIrcFormatting(text) : std::string(text),
                       std::string(statstring)});
  }

  // A line to the channel as the user's own: to the server, and to the attached clients (but the
  // one that typed it, which shows it already), or to the channel's buffer while none is attached.
  void Say(const std::string& channel, std::string_view text, CClient* typedBy = nullptr) {
    CIRCNetwork* network = GetNetwork();
    if (channel.empty() || network == nullptr) return PutChat("No channel to say this in: " + std::string(text));
    const CString nick = network->GetCurNick();
    for (const std::string& piece : hosting::SplitChatText(hosting::SanitiseChatText(text),
                                                         hosting::ChatTextRoom(nick, channel))) {
      PutIRC("PRIVMSG " + channel + " :" + piece);
      const CString echo = ":" + network->GetIRCNick().GetNickMask() + " PRIVMSG " + channel + " :";
      if (network->IsUserAttached()) {
        network->PutUser(echo + piece, nullptr, typedBy);
      } else if (CChan* buffered = network->FindChan(channel)) {
        buffered->AddBuffer(CMessage(echo + "{text}"), piece);
      }
    }
  }

  // A line from *quizzle: what others said may be in it, so its control characters are shown, as
  // chathost shows them.
  void PutChat(std::string_view text) { PutModuleLine(hosting::VisibleControls(text)); }

  // A line from *quizzle, kept for the next client while none is attached.
  void PutModuleLine(const std::string& line) {
    if (GetNetwork() && GetNetwork()->IsUserAttached()) {
      PutModule(line);
    } else {
      waiting_.Add(line);
    }
  }

  // What the plug-ins do, on ZNC's thread.
  void PluginInfo(std::string_view line) override { PutChat(line); }
  void PluginMenuEntry(std::string_view) override {}
  void PluginChat(std::int32_t colour, std::string_view text) override {
    PutModuleLine(bouncer::ColouredChatLine(colour, hosting::VisibleControls(text), ColoursOn()));
  }
  void PluginSend(std::string_view text) override { Say(sendTo_.empty() ? PlayChannel() : sendTo_, text); }
  void EffectsFrom(std::string_view channel) override { sendTo_ = channel; }
  void ProfileLock(std::string_view pluginName, bool locked) override {
    PutChat(hosting::ProfileLockLine(pluginName, locked));
  }
  void Verdict(bool) override {}
  void Error(std::string_view operation, std::int32_t number, std::string_view description) override {
    PutChat(hosting::FailureLine(operation, number, description));
  }
  void Notice(std::string_view text) override { PutChat(text); }

  bouncer::ModuleArguments arguments_;
  bouncer::WaitingLines waiting_{KeptChatLines};
  // The channel the plug-in call whose effects come now came from: a Send goes there (empty: the
  // first played channel).
  std::string sendTo_;
  std::unique_ptr<hosting::FdWaker> waker_;
  std::unique_ptr<hosting::PluginHost> plugins_;  // after the waker: it hands work to it until shut down
  std::unique_ptr<hosting::TypedLineRouter> router_;
};

}  // namespace

template <>
void TModInfo<QuizzleModule>(CModInfo& info) {
  info.SetHasArgs(true);
  info.SetArgsHelpText("#CHANNEL ... [PLUGIN ...]: the channels to play in, and the plug-ins by class name or "
                       "module file (default Quizzle.clsPlugin)");
}

NETWORKMODULEDEFS(QuizzleModule, "Plays trivia plug-ins such as Quizzle in your channels (licence: MIT)")
