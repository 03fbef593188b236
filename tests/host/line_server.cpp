/*
 * Plays the server's side of one connection at a time, on a loopback port the system picks. Accept
 * replaces the current client, and ReadLine cuts lines out of pending_, which holds bytes received
 * but not yet returned.
 */
#include "line_server.h"

#include <poll.h>

#include <asio/write.hpp>

namespace quizzle::chathost::testing {
namespace {

// A timeout and a poll error both give false; a closed connection counts as readable, and the read
// then reports it.
bool Readable(int fd, std::chrono::milliseconds limit) {
  pollfd watched{fd, POLLIN, 0};
  return ::poll(&watched, 1, static_cast<int>(limit.count())) == 1;
}

}  // namespace

LineServer::LineServer()
    : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0)), client_(io_) {}

bool LineServer::Accept(std::chrono::milliseconds limit) {
  if (!Readable(acceptor_.native_handle(), limit)) return false;
  // Reached only once a new client is waiting, so a timeout leaves the old connection as it was.
  Drop();
  pending_.clear();
  client_ = acceptor_.accept();
  return true;
}

std::optional<std::string> LineServer::ReadLine(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // One read may bring several lines, so buffered ones are served before the socket is waited
    // on.
    if (const auto end = pending_.find("\r\n"); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 2);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !Readable(client_.native_handle(), left)) return std::nullopt;
    char buffer[4096];
    std::error_code error;
    const std::size_t n = client_.read_some(asio::buffer(buffer), error);
    if (error) return std::nullopt;
    pending_.append(buffer, n);
  }
}

std::optional<std::string> LineServer::ReadLineStartingWith(std::string_view start) {
  // The time limit starts afresh for each line skipped.
  while (auto line = ReadLine())
    if (line->starts_with(start)) return line;
  return std::nullopt;
}

void LineServer::Write(std::string_view bytes) { asio::write(client_, asio::buffer(bytes)); }

void LineServer::Drop() {
  std::error_code ignored;
  client_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  client_.close(ignored);
}

}  // namespace quizzle::chathost::testing
