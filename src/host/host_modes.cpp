/*
 * Builds the objects for one run and drives them. Each mode creates a display, a channel, the
 * plug-in set and then the session, because the later ones refer to the earlier ones and locals
 * are destroyed in reverse order. Replay and demo run straight through on the calling thread and
 * really sleep through their pauses. Live mode hands control to an asio loop, where input, signals
 * and connection events lead to the one session or to a shared quit function.
 */
#include "host/host_modes.h"

#include <unistd.h>

#include <asio/io_context.hpp>
#include <asio/signal_set.hpp>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>
#include <utility>

#include "host/chat_window.h"
#include "host/demo_game.h"
#include "host/host_session.h"
#include "host/input_source.h"
#include "host/irc_client.h"
#include "host/offline_channel.h"
#include "host/plugin_set.h"
#include "host/replay_display.h"
#include "host/terminal_colour.h"
#include "host/transcript_player.h"

namespace quizzle::chathost {
namespace {

void Sleep(std::int32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

bool ColourFor(const HostOptions& options) {
  return UseColour(options.colour, ::isatty(STDOUT_FILENO) != 0, std::getenv("NO_COLOR"));
}

void CreateAll(PluginSet& plugins, const std::vector<std::string>& progIds) {
  for (const std::string& progId : progIds) plugins.Create(progId);
}

// The name "-" reads standard input to its end. Nothing comes back when the file cannot be opened,
// while an empty file gives empty text.
std::optional<std::string> ReadWhole(const std::string& file) {
  std::ostringstream text;
  if (file == "-") {
    text << std::cin.rdbuf();
    return text.str();
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  text << in.rdbuf();
  return text.str();
}

// Forwards connection events to the session, which exists only once the plug-ins do.
class SessionListener final : public IrcListener {
 public:
  explicit SessionListener(HostDisplay& display) : display_(display) {}
  // Until this is called, chat events are dropped and giving up is recorded without stopping
  // anything. The session is held by pointer, so it must outlive the events.
  void Attach(HostSession& session, std::function<void()> quit) {
    session_ = &session;
    quit_ = std::move(quit);
  }
  void OnChatEvent(const IrcChatEvent& event) override {
    if (session_ != nullptr) session_->Received({event.eventId, event.username, event.message, event.target});
  }
  void OnConnectionNotice(std::string_view text) override { display_.Notice(text); }
  void OnGaveUp(std::string_view reason) override {
    display_.Notice(reason);
    // Read again after the loop has ended, to choose the exit code.
    gaveUp_ = true;
    if (quit_) quit_();
  }
  bool GaveUp() const { return gaveUp_; }

 private:
  HostDisplay& display_;
  HostSession* session_ = nullptr;
  std::function<void()> quit_;
  bool gaveUp_ = false;
};

}  // namespace

int RunReplay(const HostOptions& options, const std::vector<std::string>& progIds) {
  const auto text = ReadWhole(*options.replayFile);
  if (!text) {
    std::cerr << "chathost: cannot read the transcript " << *options.replayFile << "\n";
    return 2;
  }
  // The whole transcript is parsed before any plug-in is created, so one bad line means that
  // nothing is played.
  const auto parsed = ParseTranscript(*text);
  if (const auto* error = std::get_if<TranscriptError>(&parsed)) {
    std::cerr << "chathost: " << *options.replayFile << " line " << error->lineNumber << ": " << error->reason << "\n";
    return 2;
  }
  ReplayDisplay display(std::cout);
  OfflineChannel channel(options.nick);
  PluginSet plugins(display, channel);
  CreateAll(plugins, progIds);
  HostSession session(plugins, channel, display, options.keepFormatting);
  PlayTranscript(std::get<std::vector<TranscriptAction>>(parsed), session, options.channel, Sleep);
  return 0;
}

int RunDemo(const HostOptions& options, const std::vector<std::string>& progIds) {
  ChatWindow display([](std::string_view line) { std::cout << line << std::endl; }, ColourFor(options));
  // The game needs the session and the session needs the channel, yet the channel's callback must
  // reach the game. The callback therefore captures this pointer by reference and ignores lines
  // until it is set.
  DemoGame* game = nullptr;
  OfflineChannel channel(options.nick, [&game](std::string_view text, bool) {
    if (game != nullptr) game->Heard(text);
  });
  PluginSet plugins(display, channel);
  CreateAll(plugins, progIds);
  HostSession session(plugins, channel, display, options.keepFormatting);
  DemoGame demo(session, DemoSetup{}, Sleep);
  game = &demo;
  demo.Play(BuiltInDemoRounds(), options.profile, options.nick);
  return 0;
}

int RunLive(const HostOptions& options, const std::vector<std::string>& progIds, const std::string& password,
            const IrcIdentity& identity) {
  asio::io_context io;
  const bool terminal = ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0;
  const auto input = MakeInputSource(io, terminal);
  ChatWindow display([&input](std::string_view line) { input->Print(line); }, ColourFor(options));
  SessionListener listener(display);

  // One of these two is filled and channel points at it. They are declared outside the branches so
  // that the object outlives the plug-ins and session using it.
  std::unique_ptr<IrcClient> irc;
  std::unique_ptr<OfflineChannel> offline;
  ChatChannel* channel = nullptr;
  if (options.server) {
    IrcSettings settings{*options.server, options.Port(), options.UseTls(), options.nick, options.channel, password};
    settings.identity = identity;
    settings.rejoin = options.rejoin;
    settings.fallbackEncoding = options.fallbackEncoding;
    irc = std::make_unique<IrcClient>(io, std::move(settings), listener);
    channel = irc.get();
  } else {
    offline = std::make_unique<OfflineChannel>(options.nick);
    channel = offline.get();
    display.Notice("Offline: lines are shown, not sent. Give --server to connect.");
  }

  PluginSet plugins(display, *channel);
  CreateAll(plugins, progIds);
  HostSession session(plugins, *channel, display, options.keepFormatting);

  asio::signal_set signals(io, SIGINT, SIGTERM);
  bool quitting = false;
  // The shared way out for signals, /quit, end of input and a connection that gave up. It ends the
  // sources of work instead of stopping the loop, so a queued QUIT line can still be written
  // before run() returns.
  const auto quit = [&] {
    // Returns on a second call, for example when input ends after a /quit.
    if (std::exchange(quitting, true)) return;
    signals.cancel();
    input->Stop();
    if (irc) irc->Stop("Bye");
  };
  listener.Attach(session, quit);
  signals.async_wait([&](std::error_code error, int) {
    // Cancelling the set in quit also completes this wait, with an error, which must not count as
    // a signal.
    if (!error) quit();
  });
  // Comes before input and connection are started, so the plug-ins are running when the first
  // typed line or chat event arrives.
  session.Start(options.profile);
  if (!options.noInput) {
    input->Start(
        [&](std::string line) {
          session.Typed(line);
          if (session.QuitRequested()) quit();
        },
        [&] {
          // Ctrl-D at a terminal is the user's own doing; a closed pipe or file may not be.
          if (!terminal) display.Notice("End of input: leaving. (--no-input plays on without reading it.)");
          quit();
        });
  }
  if (irc) irc->Start();
  // Blocks until no work is left. With neither input nor a server, the pending signal wait still
  // keeps it running.
  io.run();
  return listener.GaveUp() ? ServerGaveUp : 0;
}

}  // namespace quizzle::chathost
