#pragma once
// A relay a test puts between chathost and a real IRC server, to see the connection from inside:
// it passes every byte both ways, notes when each line reached chathost, and can slip a line of
// its own to chathost (a PING the server never sent) and catch chathost's reply to it.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quizzle::chathost::testing {

class LineRelay {
 public:
  using Clock = std::chrono::steady_clock;
  // Listens on a loopback port of its own and relays its one client to `serverPort`.
  explicit LineRelay(std::uint16_t serverPort);
  LineRelay(const LineRelay&) = delete;
  LineRelay& operator=(const LineRelay&) = delete;
  ~LineRelay();

  std::uint16_t Port() const { return port_; }
  // Sends `line` (without line end) to the client as if the server had; returns when it went.
  Clock::time_point InjectToClient(const std::string& line);
  // When a line from the server holding `text` was passed to the client; nothing when none was
  // within `limit`.
  std::optional<Clock::time_point> ToClient(const std::string& text, std::chrono::milliseconds limit);
  struct Seen {
    std::string line;  // with its line end
    Clock::time_point at;
  };
  // The client's first line holding `text`, and when it came. Replies to injected lines (they
  // hold "relay-probe") are not passed on to the server.
  std::optional<Seen> FromClient(const std::string& text, std::chrono::milliseconds limit);

 private:
  void Run();
  // Passes what `from` has on to `to`; false when `from` has ended.
  bool Pass(int from, int to, std::string& pending, std::vector<Seen>& seen, bool toClient);
  std::optional<Seen> Find(const std::vector<Seen>& seen, const std::string& text, std::chrono::milliseconds limit);

  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::uint16_t serverPort_;
  int client_ = -1;
  int server_ = -1;
  int wake_[2] = {-1, -1};
  std::mutex mutex_;
  std::vector<Seen> toClient_, fromClient_;
  std::string clientPending_, serverPending_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace quizzle::chathost::testing
