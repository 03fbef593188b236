#include "hosting/plugin_host.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "hosting/fd_waker.h"
#include "platform/irc_formatting.h"

namespace quizzle::hosting {

// The HostSide the apartment's objects report to: each effect is handed to the host's loop, and
// runs there on the real HostSide unless the hand-back has been closed meanwhile.
class PluginHost::HandBack final : public HostSide, public std::enable_shared_from_this<HandBack> {
 public:
  HandBack(HostSide& side, HostLoop& loop) : side_(side), loop_(loop) {}

  // From the host's thread: nothing more reaches the host, also what is already in its loop.
  void Close() {
    std::lock_guard lock(mutex_);
    open_ = false;
  }

  // From the apartment's thread, as a call starts: where its effects come from.
  void Enter(const std::string& origin) {
    std::lock_guard lock(mutex_);
    origin_ = origin;
  }

  // Runs `effect` on the host's thread, in order with every other, after telling the host where
  // it comes from when that changed.
  void Post(std::function<void(HostSide&)> effect) {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    if (origin_ != handedOrigin_) {
      handedOrigin_ = origin_;
      PostLocked([origin = origin_](HostSide& side) { side.EffectsFrom(origin); });
    }
    PostLocked(std::move(effect));
  }

  // Runs `work` on the host's thread unless the hand-back has been closed meanwhile.
  void PostToHost(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (open_) PostLocked([work = std::move(work)](HostSide&) { work(); });
  }

  void PluginInfo(std::string_view line) override {
    Post([text = std::string(line)](HostSide& side) { side.PluginInfo(text); });
  }
  void PluginMenuEntry(std::string_view entry) override {
    Post([text = std::string(entry)](HostSide& side) { side.PluginMenuEntry(text); });
  }
  void PluginChat(std::int32_t colour, std::string_view text) override {
    Post([colour, line = std::string(text)](HostSide& side) { side.PluginChat(colour, line); });
  }
  void PluginSend(std::string_view text) override {
    Post([line = std::string(text)](HostSide& side) { side.PluginSend(line); });
  }
  void ProfileLock(std::string_view pluginName, bool locked) override {
    Post([name = std::string(pluginName), locked](HostSide& side) { side.ProfileLock(name, locked); });
  }
  void Verdict(bool consumed) override {
    Post([consumed](HostSide& side) { side.Verdict(consumed); });
  }
  void Error(std::string_view operation, std::int32_t number, std::string_view description) override {
    Post([operation = std::string(operation), number, description = std::string(description)](HostSide& side) {
      side.Error(operation, number, description);
    });
  }
  void Notice(std::string_view text) override {
    Post([line = std::string(text)](HostSide& side) { side.Notice(line); });
  }

 private:
  bool IsOpen() {
    std::lock_guard lock(mutex_);
    return open_;
  }
  void PostLocked(std::function<void(HostSide&)> effect) {
    loop_.Post([self = shared_from_this(), effect = std::move(effect)] {
      if (self->IsOpen()) effect(self->side_);
    });
  }

  HostSide& side_;
  HostLoop& loop_;
  std::mutex mutex_;
  bool open_ = true;
  std::string origin_;        // of the call running on the apartment
  std::string handedOrigin_;  // the host's last EffectsFrom
};

namespace {

// "Quizzle" for Quizzle.clsPlugin.
std::string ClassName(const std::string& progId) { return progId.substr(0, progId.find('.')); }

}  // namespace

PluginHost::PluginHost(HostSide& side, HostLoop& loop, PluginFolders folders, ChannelBound bound)
    : inside_(std::make_shared<Inside>(Inside{std::make_shared<HandBack>(side, loop), nullptr, {}})),
      apartment_(bound, [inside = inside_](std::size_t count) {
        inside->handBack->Notice("Skipped " + std::to_string(count) + " channel line" + (count == 1 ? "" : "s") +
                                 " while " + (inside->name.empty() ? "the plug-in" : inside->name) + " was busy");
      }) {
  apartment_.Post([inside = inside_, folders = std::move(folders)]() mutable {
    inside->plugins = std::make_unique<PluginSet>(*inside->handBack, std::move(folders));
  });
}

PluginHost::~PluginHost() {
  if (!shutDown_) Shutdown(std::chrono::milliseconds::max());
}

template <typename Work>
void PluginHost::Call(CallKind kind, Work work) {
  if (shutDown_) return;
  // The first call of a turn of the host's loop hands the turn's calls over once the turn ends.
  if (unsent_.empty()) inside_->handBack->PostToHost([this] { Flush(); });
  unsent_.push_back({kind, [inside = inside_, origin = origin_, work = std::move(work)]() mutable {
                       inside->handBack->Enter(origin);
                       work(*inside->plugins);
                     }});
}

void PluginHost::Flush() {
  if (unsent_.empty()) return;
  apartment_.Post(unsent_);
  unsent_.clear();  // keeps its room for the next turn's calls
}

template <typename Result>
void PluginHost::Ask(std::function<Result(PluginSet&)> question, std::function<void(Result)> then) {
  Call(CallKind::Typed, [this, handBack = inside_->handBack, origin = origin_, question = std::move(question),
                         then = std::move(then)](PluginSet& plugins) {
    handBack->Post([this, origin, result = question(plugins), then](HostSide&) {
      // Runs only while the hand-back is open, so this PluginHost is still there.
      std::string outer = std::exchange(origin_, origin);
      then(result);
      origin_ = std::move(outer);
    });
  });
}

void PluginHost::Create(std::vector<std::string> progIds) {
  Call(CallKind::Ordered, [inside = inside_, progIds = std::move(progIds)](PluginSet& plugins) {
    for (const std::string& progId : progIds) {
      if (plugins.Create(progId) && inside->name.empty()) inside->name = ClassName(progId);
    }
  });
}

void PluginHost::Start(std::string profile) {
  profile_ = profile;
  Call(CallKind::Ordered, [profile = std::move(profile)](PluginSet& plugins) { plugins.Start(profile); });
}

void PluginHost::SwitchProfile(std::string profile) {
  profile_ = profile;
  Call(CallKind::Typed, [profile = std::move(profile)](PluginSet& plugins) { plugins.SwitchProfile(profile); });
}

void PluginHost::Receive(ChatEvent event, IrcFormatting formatting) {
  Call(CallKind::Heard, [event = std::move(event), formatting](PluginSet& plugins) mutable {
    if (formatting == IrcFormatting::Strip) event.message = platform::StripIrcFormatting(event.message);
    plugins.Receive(event);
  });
}

void PluginHost::OfferTypedLine(std::string line, std::function<void(PluginSet::Offer)> then) {
  Ask<PluginSet::Offer>([line = std::move(line)](PluginSet& plugins) { return plugins.OfferTypedLine(line); },
                        std::move(then));
}

void PluginHost::ClickMenu(std::string entry, std::function<void(bool)> then) {
  Ask<bool>([entry = std::move(entry)](PluginSet& plugins) { return plugins.ClickMenu(entry); }, std::move(then));
}

void PluginHost::ListMenuEntries(std::function<void(std::vector<std::string>)> then) {
  Ask<std::vector<std::string>>([](PluginSet& plugins) { return plugins.MenuEntries(); }, std::move(then));
}

void PluginHost::WhenIdle(std::function<void()> then) {
  Call(CallKind::Ordered, [handBack = inside_->handBack, then = std::move(then)](PluginSet&) {
    handBack->Post([then](HostSide&) { then(); });
  });
}

void PluginHost::WaitIdle() {
  Flush();
  apartment_.WaitIdle();
}

void PluginHost::BeginShutdown() {
  shutDown_ = true;
  unsent_.clear();
  inside_->handBack->Close();
  // Plug-ins first, each letting go of the host objects, then the host objects themselves.
  apartment_.BeginShutdown([inside = inside_] { inside->plugins.reset(); });
}

bool PluginHost::FinishShutdown(std::chrono::milliseconds limit) { return apartment_.FinishShutdown(limit); }

void Settle(PluginHost& plugins, FdWaker& loop) {
  do {
    plugins.WaitIdle();
  } while (loop.Drain() > 0);
}

bool ShutdownTogether(const std::vector<PluginHost*>& hosts, std::chrono::milliseconds limit) {
  for (PluginHost* host : hosts) host->BeginShutdown();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool ended = true;
  for (PluginHost* host : hosts) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    ended = host->FinishShutdown(std::max(left, std::chrono::milliseconds(0))) && ended;
  }
  return ended;
}

}  // namespace quizzle::hosting
