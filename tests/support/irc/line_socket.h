#pragma once
// The ends of an IRC connection that a test plays itself: a scripted server that accepts on a
// loopback port, and a scripted client. Every wait has a time limit.
#include <asio/ip/tcp.hpp>
#include <chrono>
#include <optional>
#include <string>

namespace quizzle::testing {

class LineSocket {
 public:
  LineSocket() : socket_(io_) {}
  asio::ip::tcp::socket& Socket() { return socket_; }
  asio::io_context& Io() { return io_; }

  // The next line without its line end, or nothing when none came in time.
  std::optional<std::string> ReadLine(std::chrono::milliseconds limit = std::chrono::seconds(5));
  // The first line that starts with `start`, skipping others; nothing when none came in time.
  std::optional<std::string> ReadLineStartingWith(std::string_view start,
                                                  std::chrono::milliseconds limit = std::chrono::seconds(5));
  void Write(std::string_view bytes);
  void Drop();

 private:
  asio::io_context io_;
  asio::ip::tcp::socket socket_;
  std::string pending_;
};

class LineServer : public LineSocket {
 public:
  LineServer();
  std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }
  // Waits for the next client, dropping the one before; false when none came in time.
  bool Accept(std::chrono::milliseconds limit = std::chrono::seconds(5));

 private:
  asio::ip::tcp::acceptor acceptor_;
};

// Waits until something listens on the loopback port; false when nothing did in time.
bool WaitForListener(std::uint16_t port, std::chrono::milliseconds limit);
// A loopback port that nothing listened on a moment ago.
std::uint16_t FreePort();

}  // namespace quizzle::testing
