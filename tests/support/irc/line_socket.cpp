/*
 * Reads and writes lines on a loopback TCP connection, and finds or probes the ports that tests
 * use. Bytes from the socket collect in pending_, from which ReadLine cuts one line per call;
 * LineServer puts each accepted client into the same socket, so both ends share the reading code.
 * Waits go through poll or WaitUntil, because the blocking socket calls have no time limit of
 * their own.
 */
#include "support/irc/line_socket.h"

#include <poll.h>

#include <algorithm>
#include <fstream>
#include <random>

#include <asio/connect.hpp>
#include <asio/write.hpp>

#include "support/wait_until.h"

namespace quizzle::testing {
namespace {

// A closed or broken connection also counts as readable, and the read that follows then reports
// it. A timeout or a failed poll gives false.
bool Readable(int fd, std::chrono::milliseconds limit) {
  pollfd watched{fd, POLLIN, 0};
  return ::poll(&watched, 1, static_cast<int>(limit.count())) == 1;
}

}  // namespace

std::optional<std::string> LineSocket::ReadLine(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // The buffer comes first because one read can bring several lines: after "a\r\nb\r\n" the
    // second call returns "b" without touching the socket, even with no time left.
    if (const auto end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      if (line.ends_with('\r')) line.pop_back();
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (!socket_.is_open() || left.count() <= 0 || !Readable(socket_.native_handle(), left)) return std::nullopt;
    char buffer[4096];
    std::error_code error;
    const std::size_t n = socket_.read_some(asio::buffer(buffer), error);
    // The end of the connection arrives here as an error too; an unfinished last line is not
    // returned.
    if (error) return std::nullopt;
    pending_.append(buffer, n);
  }
}

std::optional<std::string> LineSocket::ReadLineStartingWith(std::string_view start, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    auto line = ReadLine(left);
    if (!line || line->starts_with(start)) return line;
  }
}

void LineSocket::Write(std::string_view bytes) {
  std::error_code ignored;
  asio::write(socket_, asio::buffer(bytes), ignored);
}

void LineSocket::Drop() {
  std::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  // Without this, the next client accepted would seem to have sent the old one's leftover text.
  pending_.clear();
}

// Port 0 lets the system choose a free port, which Port() reads back.
LineServer::LineServer() : acceptor_(Io(), asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {}

bool LineServer::Accept(std::chrono::milliseconds limit) {
  if (!Readable(acceptor_.native_handle(), limit)) return false;
  // Accepting needs a closed socket. A timeout returns before this, so the earlier client then
  // stays connected.
  Drop();
  acceptor_.accept(Socket());
  return true;
}

bool WaitForListener(std::uint16_t port, std::chrono::milliseconds limit) {
  asio::io_context io;
  const auto listening = [&] {
    // A new socket for each try, closed again on return, so the server sees a brief connection
    // from every successful probe.
    asio::ip::tcp::socket probe(io);
    std::error_code error;
    probe.connect({asio::ip::address_v4::loopback(), port}, error);
    return !error;
  };
  return WaitUntil(listening, limit, std::chrono::milliseconds(50));
}

std::uint16_t FreePort() {
  // Below the range the system hands out to outgoing connections, so that no client socket of
  // this or another test takes the port between this check and the server's bind; drawn at
  // random, so that tests running at once rarely try the same one.
  int lowestEphemeral = 32768;
  // If the file cannot be opened, the default above stays.
  std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> lowestEphemeral;
  constexpr int Lowest = 10000;
  std::mt19937 random(std::random_device{}());
  // Keeps at least 1000 ports to draw from: a lowest of 32768 gives 10000 to 32767, one of 1024
  // gives 10000 to 10999.
  std::uniform_int_distribution<int> draw(Lowest, std::max(lowestEphemeral, Lowest + 1000) - 1);
  asio::io_context io;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const auto port = static_cast<std::uint16_t>(draw(random));
    asio::ip::tcp::acceptor acceptor(io);
    std::error_code error;
    acceptor.open(asio::ip::tcp::v4(), error);
    if (!error) acceptor.bind({asio::ip::address_v4::loopback(), port}, error);
    if (!error) return port;
  }
  asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
  return acceptor.local_endpoint().port();
}

}  // namespace quizzle::testing
