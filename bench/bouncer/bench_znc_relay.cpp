// How fast a real znc relays a busy channel to its attached client with the quizzle module loaded,
// against the same znc without it, and against ngircd alone (the path's own limit). ngircd and znc
// are started here on loopback; a sender says the lines, a client of each path counts them.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "shared/ratio_report.h"
#include "znc_instance.h"

namespace {

using namespace std::chrono_literals;
using quizzle::bouncer::testing::ZncInstance;
using Clock = std::chrono::steady_clock;

constexpr std::size_t LinesPerRun = 50'000;
// Lines sent but not yet counted at the most: the rate is the path's, and no server's send queue
// to a slower reader grows until it drops the connection.
constexpr std::size_t LinesInFlight = 8'000;

// A blocking IRC connection that writes raw lines and counts what it reads.
class RawIrcClient {
 public:
  RawIrcClient(std::uint16_t port, const std::string& nick, const std::string& password = "") {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("cannot connect to port " + std::to_string(port));
    Send((password.empty() ? "" : "PASS " + password + "\r\n") + "NICK " + nick + "\r\nUSER " + nick + " 0 * :" + nick +
         "\r\n");
    if (!WaitFor(" 001 ", 10s)) throw std::runtime_error(nick + " was not welcomed on port " + std::to_string(port));
  }
  RawIrcClient(const RawIrcClient&) = delete;
  RawIrcClient& operator=(const RawIrcClient&) = delete;
  ~RawIrcClient() { ::close(fd_); }

  void Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) throw std::runtime_error("the connection closed while sending");
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
  }

  // Reads until `text` has come (anywhere since the last wait); false after `limit`.
  bool WaitFor(std::string_view text, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
      if (const auto found = read_.find(text); found != std::string::npos) {
        read_.erase(0, found + text.size());
        return true;
      }
      if (!ReadSome(deadline)) return false;
    }
  }

  // Reads until `marker` has come `count` more times, adding each to `counted`; false after `limit`.
  bool Count(std::string_view marker, std::size_t count, std::atomic<std::size_t>& counted,
             std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (std::size_t seen = 0;;) {
      std::size_t from = 0;
      for (std::size_t at; (at = read_.find(marker, from)) != std::string::npos;) {
        from = at + marker.size();
        counted.fetch_add(1, std::memory_order_relaxed);
        if (++seen == count) {
          read_.erase(0, from);
          return true;
        }
      }
      // Only the end that may hold the start of a marker cut in two stays.
      read_.erase(0, read_.size() - std::min(read_.size() - from, marker.size() - 1));
      if (!ReadSome(deadline)) return false;
    }
  }

 private:
  bool ReadSome(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd entry{fd_, POLLIN, 0};
    if (left <= 0 || ::poll(&entry, 1, static_cast<int>(left)) != 1) return false;
    char buffer[1 << 16];
    const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    read_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  int fd_ = -1;
  std::string read_;
};

// How long ZNC's loop (its main thread) has run on a processor, in nanoseconds: unlike the wall
// clock, what the module costs ZNC's thread, whatever else the machine is doing.
std::uint64_t LoopNanoseconds(pid_t znc) {
  std::ifstream schedstat("/proc/" + std::to_string(znc) + "/task/" + std::to_string(znc) + "/schedstat");
  std::uint64_t onCpu = 0;
  schedstat >> onCpu;
  return onCpu;
}

// The paths a line takes from the sender: through ngircd to a client of its own (#direct), or
// through ngircd and znc to znc's attached client (#trivia), with or without the module.
enum class Path { NgircdAlone, Znc, ZncWithQuizzle };

class RelayBench {
 public:
  static RelayBench& Get() {
    static RelayBench bench;
    return bench;
  }
  const std::string& Problem() const { return problem_; }
  pid_t Znc() const { return znc_->ZncPid(); }

  // Loads or unloads the module for `path`; false (and Problem()) when znc did not do it.
  bool Prepare(Path path) {
    if (path == Path::NgircdAlone || (path == Path::ZncWithQuizzle) == loaded_) return true;
    loaded_ = path == Path::ZncWithQuizzle;
    user_->Send(loaded_ ? "PRIVMSG *status :loadmod quizzle #trivia\r\n" : "PRIVMSG *status :unloadmod quizzle\r\n");
    if (user_->WaitFor(loaded_ ? "Loaded module quizzle" : "Module quizzle unloaded.", 10s)) return true;
    problem_ = "znc did not " + std::string(loaded_ ? "load" : "unload") + " the module:\n" + znc_->Log();
    return false;
  }

  // Says LinesPerRun lines along `path` and waits until the far end has read them all.
  bool Push(Path path) {
    RawIrcClient& reader = path == Path::NgircdAlone ? *listener_ : *user_;
    const std::string channel = path == Path::NgircdAlone ? "#direct" : "#trivia";
    std::atomic<std::size_t> counted = 0;
    std::thread sending([&] {
      std::string batch;
      for (std::size_t sent = 0; sent < LinesPerRun;) {
        while (sent - counted.load(std::memory_order_relaxed) >= LinesInFlight) std::this_thread::yield();
        batch.clear();
        for (std::size_t i = 0; i < LinesInFlight / 4 && sent < LinesPerRun; ++i, ++sent)
          batch += "PRIVMSG " + channel + " :relay line " + std::to_string(sent) + " of the benchmark, no question\r\n";
        sender_->Send(batch);
      }
    });
    const bool all = reader.Count(" PRIVMSG " + channel + " :relay line ", LinesPerRun, counted, 60s);
    if (!all) counted = LinesPerRun;  // lets the sender end
    sending.join();
    if (!all) problem_ = "lines were lost on the way:\n" + znc_->Log();
    return all;
  }

 private:
  // A set-up that fails leaves the benchmark to say why, rather than ending the program.
  RelayBench() {
    try {
      znc_ = std::make_unique<ZncInstance>(ZncInstance::OneNetwork(), 1, /*logLines*/ false);
      if (!znc_->StartIrcServer()) throw std::runtime_error(znc_->Log());
      sender_ = std::make_unique<RawIrcClient>(znc_->IrcPort(), "Sender");
      listener_ = std::make_unique<RawIrcClient>(znc_->IrcPort(), "Listener");
      sender_->Send("JOIN #trivia\r\nJOIN #direct\r\n");
      listener_->Send("JOIN #direct\r\n");
      if (!sender_->WaitFor(" 366 Sender #direct ", 5s) || !listener_->WaitFor(" 366 Listener #direct ", 5s))
        throw std::runtime_error("could not join the channels");
      if (!znc_->StartZnc() || !sender_->WaitFor(":Quizzle!", 10s))
        throw std::runtime_error("znc did not join:\n" + znc_->Log());
      user_ = std::make_unique<RawIrcClient>(znc_->ZncPort(), ZncInstance::Nick, ZncInstance::Login);
    } catch (const std::exception& error) {
      problem_ = error.what();
    }
  }

  std::unique_ptr<ZncInstance> znc_;
  std::unique_ptr<RawIrcClient> sender_, listener_, user_;
  bool loaded_ = true;  // the configuration loads it
  std::string problem_;
};

// The least time ZNC's loop took per line on each path, over the repetitions.
std::map<Path, double>& FastestLoop() {
  static std::map<Path, double> fastest;
  return fastest;
}

void BM_RelayedLines(benchmark::State& state, Path path) {
  RelayBench& bench = RelayBench::Get();
  if (!bench.Problem().empty() || !bench.Prepare(path)) return state.SkipWithError(bench.Problem().c_str());
  const std::uint64_t loopBefore = LoopNanoseconds(bench.Znc());
  for (auto _ : state) {
    if (!bench.Push(path)) return state.SkipWithError(bench.Problem().c_str());
  }
  const double lines = static_cast<double>(state.iterations() * LinesPerRun);
  state.SetItemsProcessed(static_cast<std::int64_t>(lines));
  if (path == Path::NgircdAlone) return;
  const double loopPerLine = static_cast<double>(LoopNanoseconds(bench.Znc()) - loopBefore) / lines;
  state.counters["znc_loop_ns_per_line"] = loopPerLine;
  double& fastest = FastestLoop()[path];
  fastest = fastest == 0 ? loopPerLine : std::min(fastest, loopPerLine);
}
BENCHMARK_CAPTURE(BM_RelayedLines, ngircd_alone, Path::NgircdAlone)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RelayedLines, znc, Path::Znc)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RelayedLines, znc_with_quizzle, Path::ZncWithQuizzle)

    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return quizzle::bench::RunWithRatios(argc, argv, [](const quizzle::bench::RatioReport& report) {
    // Rates: the inverse ratio of the times for the same number of lines.
    report.PrintRatio("relay rate, znc with the module / without it", "BM_RelayedLines/znc/real_time",
                      "BM_RelayedLines/znc_with_quizzle/real_time");
    report.PrintRatio("relay rate, znc without the module / ngircd alone", "BM_RelayedLines/ngircd_alone/real_time",
                      "BM_RelayedLines/znc/real_time");
    if (FastestLoop().size() == 2)
      std::printf("  %-58s %10.2f\n", "znc's loop time a line, with the module / without it",
                  FastestLoop()[Path::ZncWithQuizzle] / FastestLoop()[Path::Znc]);
  });
}
