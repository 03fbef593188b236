#include "chathost/host_modes.h"

#include <unistd.h>

#include <asio/io_context.hpp>
#include <asio/signal_set.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>
#include <utility>

#include "chathost/answer_file_memory.h"
#include "chathost/asio_loop.h"
#include "chathost/chat_window.h"
#include "chathost/demo/demo_game.h"
#include "chathost/display_side.h"
#include "chathost/host_session.h"
#include "chathost/input_source.h"
#include "chathost/irc_client.h"
#include "chathost/line_timestamp.h"
#include "chathost/offline_channel.h"
#include "chathost/replay_display.h"
#include "chathost/terminal_colour.h"
#include "chathost/transcript_player.h"
#include "hosting/answer_file_choice.h"
#include "hosting/fd_waker.h"
#include "hosting/plugin_host.h"
#include "hosting/release_waits.h"

namespace quizzle::chathost {
namespace {

void Sleep(std::int32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

bool ColourFor(const HostOptions& options) {
  return UseColour(options.colour, ::isatty(STDOUT_FILENO) != 0, std::getenv("NO_COLOR"), std::getenv("TERM"));
}

// With --timestamps, each line written to a non-terminal (a log, the journal) carries its time.
ChatWindow::LinePrinter StampedFor(const HostOptions& options, ChatWindow::LinePrinter print) {
  if (!options.timestamps || ::isatty(STDOUT_FILENO) != 0) return print;
  return [print = std::move(print)](std::string_view line) {
    print(WithTimestamp(std::chrono::system_clock::now(), line));
  };
}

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
  void Attach(HostSession& session, std::function<void()> quit) {
    session_ = &session;
    quit_ = std::move(quit);
  }
  void OnChatEvent(const hosting::ChatEvent& event) override {
    if (session_ != nullptr) session_->Received(event);
  }
  void OnConnectionNotice(std::string_view text) override { display_.Notice(text); }
  void OnGaveUp(std::string_view reason) override {
    display_.Notice(reason);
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

// The plug-ins of a replay or the demo, with a session that settles after every action.
struct ScriptedRun {
  ScriptedRun(HostDisplay& display, ChatChannel& channel, const HostOptions& options, const PluginChoice& choice)
      : side(display, channel),
        plugins(side, loop),
        session(plugins, side, channel, display, options.keepFormatting, [this] { hosting::Settle(plugins, loop); }) {
    plugins.Create(choice.progIds);
    hosting::Settle(plugins, loop);
  }
  DisplaySide side;
  hosting::FdWaker loop;
  hosting::PluginHost plugins;
  HostSession session;
};

}  // namespace

int RunReplay(const HostOptions& options, const PluginChoice& choice) {
  const auto text = ReadWhole(*options.replayFile);
  if (!text) {
    std::cerr << "chathost: cannot read the transcript " << *options.replayFile << "\n";
    return 2;
  }
  const auto parsed = ParseTranscript(*text);
  if (const auto* error = std::get_if<TranscriptError>(&parsed)) {
    std::cerr << "chathost: " << *options.replayFile << " line " << error->lineNumber << ": " << error->reason << "\n";
    return 2;
  }
  ReplayDisplay display(std::cout);
  OfflineChannel channel(options.nick, options.channel);
  ScriptedRun run(display, channel, options, choice);
  PlayTranscript(std::get<std::vector<TranscriptAction>>(parsed), run.session, options.channel, Sleep);
  return 0;
}

int RunDemo(const HostOptions& options, const PluginChoice& choice) {
  ChatWindow display(StampedFor(options, [](std::string_view line) { std::cout << line << std::endl; }),
                     ColourFor(options));
  DemoGame* game = nullptr;
  OfflineChannel channel(options.nick, options.channel, [&game](std::string_view text, bool) {
    if (game != nullptr) game->Heard(text);
  });
  ScriptedRun run(display, channel, options, choice);
  DemoSetup setup;
  setup.menuEntry = choice.demoMenuEntry;
  setup.channel = options.channel;
  DemoGame demo(run.session, setup, Sleep);
  game = &demo;
  demo.Play(BuiltInDemoRounds(), options.profile, options.nick);
  return 0;
}

int RunLive(const HostOptions& options, const PluginChoice& choice, const std::string& password,
            const IrcIdentity& identity) {
  asio::io_context io;
  const bool terminal = ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0;
  // The line editor keeps the input line in place with escape sequences, which a dumb terminal
  // would show: there lines are read and printed plainly.
  const auto input = MakeInputSource(io, terminal && UnderstandsEscapes(std::getenv("TERM")));
  ChatWindow display(StampedFor(options, [&input](std::string_view line) { input->Print(line); }), ColourFor(options));
  SessionListener listener(display);

  std::unique_ptr<IrcClient> irc;
  std::unique_ptr<OfflineChannel> offline;
  ChatChannel* channel = nullptr;
  if (options.server) {
    IrcSettings settings{*options.server, options.Port(), options.UseTls(), options.nick, options.channel, password};
    settings.identity = identity;
    settings.saslUser = options.saslUser.value_or("");
    settings.rejoin = options.rejoin;
    settings.fallbackEncoding = options.fallbackEncoding;
    irc = std::make_unique<IrcClient>(io, std::move(settings), listener);
    channel = irc.get();
  } else {
    offline = std::make_unique<OfflineChannel>(options.nick, options.channel);
    channel = offline.get();
    display.Notice("Offline: lines are shown, not sent. Give --server to connect.");
  }

  DisplaySide side(display, *channel);
  AsioLoop loop(io);
  hosting::PluginHost plugins(side, loop);
  plugins.Create(choice.progIds);
  HostSession session(plugins, side, *channel, display, options.keepFormatting);

  // A hang-up (the terminal closed, or a service manager's reload) leaves like SIGTERM.
  asio::signal_set signals(io, SIGINT, SIGTERM, SIGHUP);
  asio::steady_timer quitLimit(io);
  bool leaving = false, quitting = false, inputEnded = false;
  const auto leave = [&] {
    if (std::exchange(leaving, true)) return;
    quitLimit.cancel();
    // Nothing the plug-ins still do reaches the window or the channel from here on.
    plugins.BeginShutdown();
    if (irc) irc->Stop("Bye");
  };
  const auto quit = [&] {
    if (std::exchange(quitting, true)) return;
    signals.cancel();
    input->Stop();
    plugins.WhenIdle(leave);
    quitLimit.expires_after(hosting::release_wait::QuittingQueuedCalls);
    quitLimit.async_wait([&](std::error_code error) {
      if (!error) leave();
    });
  };
  listener.Attach(session, quit);
  signals.async_wait([&](std::error_code error, int) {
    if (!error) quit();
  });
  session.Start(options.profile);

  // The answer file a taken "/loadanswer FILE" chose is remembered for this server and channel.
  std::optional<AnswerFileMemory> memory;
  if (options.server) {
    try {
      memory.emplace(AnswerFileMemory::UserFile(), *options.server + ":" + std::to_string(options.Port()),
                     options.channel);
    } catch (const std::exception& problem) {
      display.Notice(std::string("Answer files are not remembered: ") + problem.what());
    }
  }
  const auto typeLine = [&](const std::string& line, std::function<void()> refused) {
    session.Typed(line, [&, line, refused = std::move(refused)](hosting::PluginSet::Offer offer) {
      if (offer != hosting::PluginSet::Offer::Taken) {
        if (refused) refused();
        return;
      }
      const auto chosen = hosting::AnswerFileChosenBy(line);
      if (!memory || !chosen) return;
      try {
        memory->Remember(*chosen);
      } catch (const std::exception& problem) {
        display.Notice(std::string("The answer file is not remembered: ") + problem.what());
      }
    });
  };
  // At start: --load FILE, else the file last loaded here, typed as the user would. A file that
  // cannot be loaded is told about once; it stays remembered for the next start.
  if (const auto file = options.loadFile ? options.loadFile : memory ? memory->Remembered() : std::nullopt) {
    if (!options.loadFile) display.Notice("Loading " + *file + " again, as last time in " + options.channel);
    typeLine(hosting::LoadAnswerLine(*file), [&display, file = *file] {
      display.Notice("Could not load " + file + "; /loadanswer FILE loads another");
    });
  }

  if (!options.noInput) {
    input->Start(
        [&](std::string line) {
          typeLine(line, {});
          if (session.QuitRequested()) quit();
        },
        [&] {
          // Ctrl-D at a terminal is the user's own doing; a closed pipe or file may not be, so it
          // ends with its own code, which a service manager can restart on.
          if (!terminal) {
            display.Notice("End of input: leaving. (--no-input plays on without reading it.)");
            inputEnded = true;
          }
          quit();
        });
  }
  if (irc) irc->Start();
  std::exception_ptr failure;
  try {
    io.run();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!plugins.Shutdown(hosting::release_wait::QuittingRelease)) {
    // A plug-in is still inside a call (a long typing delay) and cannot be stopped. Its object is
    // not released, and the process ends at once so that nothing (static destructors, module
    // unloading) runs under that call's feet.
    std::cerr << "chathost: a plug-in call is still running; leaving without releasing that plug-in\n";
    std::fflush(nullptr);
    std::_Exit(failure ? 1 : listener.GaveUp() ? ServerGaveUp : inputEnded ? InputEnded : 0);
  }
  if (failure) std::rethrow_exception(failure);
  return listener.GaveUp() ? ServerGaveUp : inputEnded ? InputEnded : 0;
}

}  // namespace quizzle::chathost
