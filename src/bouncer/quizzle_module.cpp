// The ZNC module "quizzle": plays chat-bot plug-ins (Quizzle first) through the user's own ZNC
// network. Channel lines become chat events, the user's lines go to the plug-ins first, the
// plug-ins' lines go to the channel as the user's own, and their chat lines come from *quizzle.
//
// Each played channel has plug-in objects of its own (PlayedChannel), so one channel's question
// is never answered or learned from another's lines; a network's objects keep their files and
// settings in the network's module data, so one ZNC user's Quizzle is no other's.
//
// ZNC runs every module on its one main thread and is not thread-safe; plug-ins block while they
// "type". So every plug-in call goes to a plug-in apartment (hosting::PluginHost) and returns at
// once, and what the plug-ins do comes back through an eventfd that ZNC's loop polls with its
// sockets (WakeSocket): nothing here ever waits for a plug-in, except a bounded wait at unload.
#include <dlfcn.h>

#include <znc/Chan.h>
#include <znc/IRCNetwork.h>
#include <znc/Message.h>
#include <znc/Modules.h>
#include <znc/User.h>
#include <znc/znc.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "bouncer/chat_colour.h"
#include "bouncer/module_arguments.h"
#include "bouncer/played_channel.h"
#include "bouncer/stored_state.h"
#include "bouncer/waiting_lines.h"
#include "bouncer/wake_socket.h"
#include "bouncer/web_form.h"
#include "bouncer/web_page.h"
#include "hosting/chat_event_ids.h"
#include "hosting/answer_file_choice.h"
#include "hosting/fd_waker.h"
#include "hosting/outgoing_text.h"
#include "hosting/plugin_registration.h"
#include "hosting/release_waits.h"
#include "hosting/typed_line_policy.h"
#include "hosting/visible_text.h"
#include "platform/ascii_text.h"
#include "trivia/answers/answer_files.h"
#include "trivia/commands/typed_command_list.h"

namespace {

using namespace quizzle;
namespace event_id = hosting::event_id;
using bouncer::PlayedChannel;

// The plug-in this module ships with: Quizzle.so in the module's data folder beside the installed
// module (<modules>/quizzle/), in lib/quizzle/ of the prefix this module was installed into
// (lib/znc/quizzle.so), or one folder up in a build tree (bin/znc/quizzle.so).
const hosting::BundledModule Bundle{"Quizzle.clsPlugin", "Quizzle.so", {"quizzle", "../quizzle", ".."}};
constexpr std::size_t KeptChatLines = 50;
constexpr std::size_t LatestChatLines = 10;

class QuizzleModule final : public CModule, private bouncer::ChannelOutput {
 public:
  MODCONSTRUCTOR(QuizzleModule) {
    AddHelpCommand();
    AddCommand("menu", "[ENTRY]", "Click a plug-in's menu entry (without ENTRY: list them)",
               [this](const CString& line) {
                 if (PlayedChannel* played = AddressedChannel())
                   played->Router().MenuCommand().run(line.Token(1, true));
               });
    AddCommand("profile", "[NAME]", "Switch to the profile NAME (without NAME: show the current one)",
               [this](const CString& line) { SwitchProfile(line.Token(1, true)); });
    AddCommand("channels", "[#CHANNEL ...]", "Play in these channels (without any: show them)",
               [this](const CString& line) { SetChannels(line.Token(1, true)); });
    AddCommand("colours", "on|off", "Colour the plug-ins' lines from *quizzle",
               [this](const CString& line) { SetSwitch("colours", line.Token(1), "on", "off"); });
    AddCommand("formatting", "strip|keep", "Remove IRC colours and bold from lines before the plug-ins see them",
               [this](const CString& line) { SetSwitch("formatting", line.Token(1), "strip", "keep"); });
    // The plug-in's typed commands, also without their slash. "#CHANNEL COMMAND" addresses a
    // channel other than the first.
    for (const TypedCommandHelp& command : TypedCommandList) {
      const CString word(std::string(command.word.substr(1)));
      AddCommand(word, CString(std::string(command.arguments)),
                 CString(std::string(command.help) + " (first channel, or: #CHANNEL " + word + ")"),
                 [this](const CString& line) { TypeToPlugins("/" + line); });
    }
  }

  ~QuizzleModule() override {
    // A plug-in still inside a call cannot be interrupted: the call ends by itself on the left
    // thread (in code that stays mapped, see OnLoad), nothing more runs and that plug-in is not
    // released.
    if (!Release(std::move(played_)))
      PutModule("A plug-in is still busy: it is left to finish by itself and is not released");
  }

  bool OnLoad(const CString& arguments, CString& message) override {
    // The component runtime linked into this file lives as long as the process (it keeps the
    // plug-in modules it loaded, and a busy plug-in's thread may outlive an unload), so the file
    // stays mapped once loaded. A new build of the module therefore takes a ZNC restart.
    ::dlopen(GetModPath().c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    arguments_ = bouncer::ParseModuleArguments(arguments);
    if (!arguments_.plugins.empty() && !GetUser()->IsAdmin()) {
      // A plug-in is code run inside ZNC, and classes are registered for the whole process.
      message = "Only a ZNC administrator may choose the plug-ins";
      return false;
    }
    std::vector<std::string> problems;
    const std::filesystem::path moduleFolder = std::filesystem::path(GetModPath().c_str()).parent_path();
    const std::vector<std::string> requested =
        arguments_.plugins.empty() ? std::vector<std::string>{Bundle.progId} : arguments_.plugins;
    progIds_ = hosting::PreparePlugins(requested, Bundle, moduleFolder, problems);
    for (const std::string& problem : problems) PutChat(problem);
    if (const auto notice = hosting::BundledModuleNotice(requested, Bundle)) PutChat(*notice);
    try {
      folders_ = NetworkFolders();
      WakeSocket();
    } catch (const std::exception& error) {
      message = CString("Cannot start: ") + error.what();
      return false;
    }
    ReadFormattingSwitch();
    profile_ = GetNetwork() ? GetNetwork()->GetName() : CString("Default");
    for (const std::string& channel : arguments_.channels) Play(channel);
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
  // A quit or a nick change concerns every played channel the nick was in.
  void OnQuitMessage(CQuitMessage& line, const std::vector<CChan*>& channels) override {
    for (const CChan* channel : channels)
      HeardInChannel(event_id::Quit, line.GetNick().GetNick(), line.GetReason(), channel->GetName());
  }
  void OnNickMessage(CNickMessage& line, const std::vector<CChan*>& channels) override {
    for (const CChan* channel : channels)
      HeardInChannel(event_id::NickChange, line.GetOldNick(), line.GetNewNick(), channel->GetName());
  }

  // The user's side: a line typed in a played channel goes to that channel's plug-ins first and
  // reaches the channel only when none takes it.
  EModRet OnUserTextMessage(CTextMessage& line) override {
    PlayedChannel* played = Find(line.GetTarget());
    if (played == nullptr) return CONTINUE;
    const std::string channel = played->Name();
    const std::string text = line.GetText();
    CClient* typedBy = GetClient();
    played->OfferTypedLine(text, [this, channel, text, typedBy](hosting::PluginSet::Offer offer) {
      // The client sent it as chat: a line the plug-ins leave is said as typed, "/word" too.
      if (hosting::FateOfTypedLine(hosting::KindOfTypedLine(text, false), offer) != hosting::TypedLineFate::Done)
        Say(channel, text, typedBy);
    });
    return HALT;
  }

  // *quizzle: "#CHANNEL LINE" addresses that played channel, a line alone the first one. A line
  // starting with "/" is typed to its plug-ins (then /menu, /profile, /help); other lines are
  // this module's commands (the plug-in's typed commands among them, without their slash).
  void OnModCommand(const CString& line) override {
    CString rest = line;
    addressed_.clear();
    if (bouncer::IsChannelName(line.Token(0))) {
      const PlayedChannel* played = Find(line.Token(0));
      if (played == nullptr) {
        PutModule("Not playing in " + line.Token(0) + ": see 'channels'");
        return;
      }
      addressed_ = played->Name();
      rest = line.Token(1, true);
    }
    if (rest.StartsWith("/")) {
      TypeToPlugins(rest);
    } else {
      HandleCommand(rest);
    }
    addressed_.clear();
  }

  void OnClientLogin() override {
    for (const std::string& line : waiting_.TakeAll()) PutModule(line);
  }

  // ZNC's web interface: the network's own page. ZNC serves it only to the network's user, logged
  // in, and only with the form's CSRF token (ValidateWebRequestCSRFCheck) before it calls this.
  bool WebRequiresLogin() override { return true; }
  bool WebRequiresAdmin() override { return false; }
  CString GetWebMenuTitle() override { return "Quizzle"; }
  bool OnWebRequest(CWebSock& request, const CString& page, CTemplate& tmpl) override {
    if (page != "index") return false;
    const bouncer::FormValues now = ShownValues();
    if (!request.IsPost()) {
      bouncer::FillPage(tmpl, now, arguments_.channels, Figures(now), latest_.Lines());
      return true;
    }
    // Each change is the *quizzle line a user would type, handled as typed.
    const bouncer::FormLines form = bouncer::LinesForForm(now, bouncer::PostedForm(request, arguments_.channels));
    if (!form.refusal.empty()) request.GetSession()->AddError(form.refusal);
    if (form.refusal.empty() && form.lines.empty()) request.GetSession()->AddSuccess("Nothing changed");
    CString typed;
    for (const std::string& line : form.lines) {
      OnModCommand(line);
      typed += (typed.empty() ? "Typed to *quizzle: " : "; ") + CString(line);
    }
    if (!typed.empty()) request.GetSession()->AddSuccess(typed);
    // Back to the page, so that reloading it does not post the form again.
    request.Redirect(GetWebPath());
    return false;
  }

 private:
  // The Trivia folder and the settings of this user's network, in its module data: another
  // user's Quizzle never sees them. Answer files the folder lacks come from the module's own
  // Trivia folder, which every user shares.
  hosting::PluginFolders NetworkFolders() const {
    const std::filesystem::path data(GetSavePath().c_str());
    hosting::PluginFolders folders{data / "Trivia", data};
    std::filesystem::create_directories(folders.triviaFolder);
    return folders;
  }

  // The page's view of the network: the module's channels and remembered answer files, and the
  // settings its plug-ins keep.
  bouncer::FormValues ShownValues() const {
    bouncer::FormValues values;
    values.channels = bouncer::ModuleArguments{{}, arguments_.channels}.ToString();
    for (const std::string& channel : arguments_.channels)
      if (const CString file = GetNV(AnswerFileKey(channel)); !file.empty()) values.answerFiles[channel] = file;
    const bouncer::StoredSettings stored = bouncer::ReadStoredSettings(folders_.settingsRoot);
    values.timings = stored.timings;
    values.bots = stored.bots;
    return values;
  }

  bouncer::PageFigures Figures(const bouncer::FormValues& now) {
    const std::optional<std::filesystem::path> quizzle = hosting::RegisteredModule(Bundle.progId);
    const std::filesystem::path shared = quizzle ? SharedTriviaFolder(*quizzle) : std::filesystem::path();
    bouncer::PageFigures figures;
    for (const auto& [channel, file] : now.answerFiles)
      figures.knownQuestions[channel] = answerCounts_.KnownAfterLoading(folders_.triviaFolder, shared, file);
    figures.learnedPairs = answerCounts_.Learned(folders_.triviaFolder);
    return figures;
  }

  void WakeSocket() {
    waker_ = std::make_unique<hosting::FdWaker>();
    bouncer::WakeSocket::Start(*this, *waker_);
  }

  // Starts the channel's plug-ins and loads the answer file it played with before, typed as the
  // user typed it. A file that cannot be read now is reported once; it is tried again only at
  // the next start.
  void Play(const std::string& channel) {
    played_.push_back(std::make_unique<PlayedChannel>(channel, static_cast<ChannelOutput&>(*this), *waker_, folders_,
                                                      progIds_, profile_));
    const CString file = GetNV(AnswerFileKey(channel));
    if (file.empty()) return;
    played_.back()->Typed(hosting::LoadAnswerLine(file), [this, channel, file](hosting::PluginSet::Offer offer) {
      if (offer != hosting::PluginSet::Offer::Taken)
        Tell(channel, "Could not load " + file + " again; /loadanswer FILE chooses a file", std::nullopt);
    });
  }

  // Releases the channels' plug-ins, all at once, within the bouncer's release wait; false when a
  // call outlasted it.
  static bool Release(std::vector<std::unique_ptr<PlayedChannel>> channels) {
    std::vector<hosting::PluginHost*> hosts;
    for (auto& channel : channels) hosts.push_back(&channel->Plugins());
    return hosting::ShutdownTogether(hosts, hosting::release_wait::InsideBouncer);
  }

  static CString AnswerFileKey(const std::string& channel) { return "answers " + CString(channel).AsLower(); }

  PlayedChannel* Find(std::string_view channel) const {
    const auto found = std::find_if(played_.begin(), played_.end(), [&](const auto& played) {
      return platform::EqualsIgnoringAsciiCase(played->Name(), channel);
    });
    return found == played_.end() ? nullptr : found->get();
  }

  // The channel a *quizzle line is for: the one it named, else the first played one; when there
  // is none, says so.
  PlayedChannel* AddressedChannel() {
    if (!addressed_.empty()) return Find(addressed_);
    if (played_.empty()) PutModule("No channel yet: use 'channels #CHANNEL'");
    return played_.empty() ? nullptr : played_.front().get();
  }

  void TypeToPlugins(const CString& line) {
    if (PlayedChannel* played = AddressedChannel()) played->Typed(line);
  }

  void SwitchProfile(const CString& name) {
    if (name.empty()) {
      PutModule("Current profile: " + profile_);
      return;
    }
    profile_ = name;
    for (const auto& played : played_) played->Plugins().SwitchProfile(profile_);
  }

  bool ColoursOn() const { return GetNV("colours") != "off"; }
  // Read once a change, not once a channel line.
  void ReadFormattingSwitch() {
    formatting_ = GetNV("formatting") == "keep" ? hosting::IrcFormatting::Keep : hosting::IrcFormatting::Strip;
  }

  void SetSwitch(const CString& name, const CString& value, const CString& on, const CString& off) {
    if (value.Equals(on) || value.Equals(off)) SetNV(name, value.AsLower());
    ReadFormattingSwitch();
    PutModule(name + ": " + (GetNV(name).empty() ? on : GetNV(name)));
  }

  void SetChannels(const CString& list) {
    if (!list.empty()) {
      const bouncer::ModuleArguments wanted = bouncer::ParseModuleArguments(list);
      arguments_.channels = wanted.channels;
      // ZNC keeps the arguments in its configuration, which it writes only now and then: written
      // at once, the choice outlives a crash.
      SetArgs(arguments_.ToString());
      if (!CZNC::Get().WriteConfig())
        PutModule("ZNC could not save its configuration: the channels hold until it stops");
      Replay();
    }
    PutModule(arguments_.channels.empty() ? CString("No channel") : PlayingIn());
  }

  // Channels no longer chosen release their plug-ins; newly chosen ones start theirs.
  void Replay() {
    std::vector<std::unique_ptr<PlayedChannel>> kept, dropped;
    for (auto& played : played_)
      (bouncer::PlaysIn(arguments_, played->Name()) ? kept : dropped).push_back(std::move(played));
    played_ = std::move(kept);
    if (!Release(std::move(dropped))) PutModule("A plug-in is still busy: it is left to finish by itself");
    for (const std::string& channel : arguments_.channels)
      if (Find(channel) == nullptr) Play(channel);
  }

  CString PlayingIn() const {
    CString text = "Playing in";
    for (const std::string& channel : arguments_.channels) text += " " + channel;
    return text;
  }

  void HeardInChannel(std::int32_t eventId, const CString& who, const CString& text, const CString& channel) {
    if (PlayedChannel* played = Find(channel)) Heard(*played, eventId, who, text, channel);
  }

  // Private lines go to the first channel's plug-ins, which answer there.
  void HeardPrivately(std::int32_t eventId, const CString& who, const CString& text) {
    if (!played_.empty()) Heard(*played_.front(), eventId, who, text, GetNetwork()->GetCurNick());
  }

  // The bytes as they came: the kit strips the formatting on the plug-ins' side.
  void Heard(PlayedChannel& played, std::int32_t eventId, const CString& who, const CString& text,
             const CString& statstring) {
    played.Plugins().Receive({eventId, who, text, statstring}, formatting_);
  }

  // A line to the channel as the user's own: to the server, and to the attached clients (but the
  // one that typed it, which shows it already), or to the channel's buffer while none is attached.
  void Say(const std::string& channel, std::string_view text, CClient* typedBy) {
    CIRCNetwork* network = GetNetwork();
    if (network == nullptr) return PutChat("No network to say this in: " + std::string(text));
    const CString nick = network->GetCurNick();
    for (const std::string& piece :
         hosting::SplitChatText(hosting::SanitiseChatText(text), hosting::ChatTextRoom(nick, channel))) {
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
  void PutChat(std::string_view text, std::optional<std::int32_t> colour = std::nullopt) {
    const std::string shown = hosting::VisibleControls(text);
    latest_.Add(shown);
    PutModuleLine(colour ? bouncer::ColouredChatLine(*colour, shown, ColoursOn()) : shown);
  }

  // A line from *quizzle, kept for the next client while none is attached.
  void PutModuleLine(const std::string& line) {
    if (GetNetwork() && GetNetwork()->IsUserAttached()) {
      PutModule(line);
    } else {
      waiting_.Add(line);
    }
  }

  // What each channel's plug-ins do, on ZNC's thread.
  void Say(const std::string& channel, std::string_view text) override { Say(channel, text, nullptr); }
  void Tell(const std::string& channel, std::string_view line, std::optional<std::int32_t> colour) override {
    // With more than one channel the line says which one it is about.
    const std::string text = played_.size() > 1 ? "[" + channel + "] " + std::string(line) : std::string(line);
    PutChat(text, colour);
  }
  void AnswersChosen(const std::string& channel, const std::string& file) override {
    if (file.empty()) {
      DelNV(AnswerFileKey(channel));
    } else {
      SetNV(AnswerFileKey(channel), file);
    }
  }

  bouncer::ModuleArguments arguments_;
  std::vector<std::string> progIds_;
  hosting::PluginFolders folders_;
  CString profile_;
  bouncer::WaitingLines waiting_{KeptChatLines};
  bouncer::WaitingLines latest_{LatestChatLines};  // for the web page, without colour codes
  bouncer::AnswerCounts answerCounts_;
  std::string addressed_;  // the channel the *quizzle line being handled named, if any
  hosting::IrcFormatting formatting_ = hosting::IrcFormatting::Strip;
  std::unique_ptr<hosting::FdWaker> waker_;
  // After the waker: their plug-ins hand work to it until they are shut down.
  std::vector<std::unique_ptr<PlayedChannel>> played_;
};

}  // namespace

template <>
void TModInfo<QuizzleModule>(CModInfo& info) {
  info.SetHasArgs(true);
  info.SetArgsHelpText("#CHANNEL ... [PLUGIN ...]: the channels to play in, and the plug-ins by class name or "
                       "module file (default Quizzle.clsPlugin; others for ZNC administrators only)");
}

NETWORKMODULEDEFS(QuizzleModule, "Plays trivia plug-ins such as Quizzle in your channels")
