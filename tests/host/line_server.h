#pragma once
// A scripted IRC server for tests: accepts on a loopback port, reads the client's lines and
// writes whatever the test says, with a time limit on every wait.
#include <asio/ip/tcp.hpp>
#include <chrono>
#include <optional>
#include <string>

namespace quizzle::chathost::testing {

class LineServer {
 public:
  LineServer();
  std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }

  // Waits for the next client; false when none came in time.
  bool Accept(std::chrono::milliseconds limit = std::chrono::seconds(5));
  // The next line from the client without its line end, or nothing when none came in time.
  std::optional<std::string> ReadLine(std::chrono::milliseconds limit = std::chrono::seconds(5));
  // The first line that starts with `start`, skipping others; nothing when none came in time.
  std::optional<std::string> ReadLineStartingWith(std::string_view start);
  void Write(std::string_view bytes);
  void Drop();

 private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  asio::ip::tcp::socket client_;
  std::string pending_;
};

}  // namespace quizzle::chathost::testing
