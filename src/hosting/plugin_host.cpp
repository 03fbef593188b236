#include "hosting/plugin_host.h"

#include <mutex>

#include "hosting/fd_waker.h"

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

  // Runs `effect` on the host's thread, in order with every other.
  void Post(std::function<void(HostSide&)> effect) {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    loop_.Post([self = shared_from_this(), effect = std::move(effect)] {
      if (self->IsOpen()) effect(self->side_);
    });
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

  HostSide& side_;
  HostLoop& loop_;
  std::mutex mutex_;
  bool open_ = true;
};

PluginHost::PluginHost(HostSide& side, HostLoop& loop, PluginFolders folders)
    : inside_(std::make_shared<Inside>(Inside{std::make_shared<HandBack>(side, loop), nullptr})) {
  apartment_.Post([inside = inside_, folders = std::move(folders)]() mutable {
    inside->plugins = std::make_unique<PluginSet>(*inside->handBack, std::move(folders));
  });
}

PluginHost::~PluginHost() {
  if (!shutDown_) Shutdown(std::chrono::milliseconds::max());
}

void PluginHost::Call(std::function<void(PluginSet&)> work) {
  apartment_.Post([inside = inside_, work = std::move(work)] { work(*inside->plugins); });
}

template <typename Result>
void PluginHost::Ask(std::function<Result(PluginSet&)> question, std::function<void(Result)> then) {
  Call([handBack = inside_->handBack, question = std::move(question), then = std::move(then)](PluginSet& plugins) {
    handBack->Post([result = question(plugins), then](HostSide&) { then(result); });
  });
}

void PluginHost::Create(std::vector<std::string> progIds) {
  Call([progIds = std::move(progIds)](PluginSet& plugins) {
    for (const std::string& progId : progIds) plugins.Create(progId);
  });
}

void PluginHost::Start(std::string profile) {
  profile_ = profile;
  Call([profile = std::move(profile)](PluginSet& plugins) { plugins.Start(profile); });
}

void PluginHost::SwitchProfile(std::string profile) {
  profile_ = profile;
  Call([profile = std::move(profile)](PluginSet& plugins) { plugins.SwitchProfile(profile); });
}

void PluginHost::Receive(ReceivedEvent event) {
  Call([event = std::move(event)](PluginSet& plugins) { plugins.Receive(event); });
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
  Call([handBack = inside_->handBack, then = std::move(then)](PluginSet&) {
    handBack->Post([then](HostSide&) { then(); });
  });
}

void PluginHost::WaitIdle() { apartment_.WaitIdle(); }

void PluginHost::BeginShutdown() {
  shutDown_ = true;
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

}  // namespace quizzle::hosting
