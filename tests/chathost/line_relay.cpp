/*
 * A background thread accepts one client on a loopback port, connects it to the real server and
 * copies whole lines both ways, noting each with the time it went through. The test's thread
 * meanwhile searches those notes or writes lines of its own to the client. One mutex covers both
 * the notes and the writes, so an injected line never lands in the middle of a relayed one. The
 * destructor wakes the thread through a pipe and joins it before closing any descriptor.
 */
#include "line_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace quizzle::chathost::testing {
namespace {

sockaddr_in Loopback(std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
// peer into an error instead of a SIGPIPE that would end the test process; the rest is then
// dropped.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Without this, Nagle's algorithm could hold back short lines and distort the timings measured
// through the relay.
void NoDelay(int fd) {
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

}  // namespace

LineRelay::LineRelay(std::uint16_t serverPort) : serverPort_(serverPort) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  // Binding to port 0 lets the kernel choose a free port; getsockname writes the choice back into
  // `address`.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 1) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
      ::pipe(wake_) != 0)
    throw std::runtime_error("relay: cannot listen");
  port_ = ntohs(address.sin_port);
  // Started last, because Run uses the listener and the pipe at once.
  thread_ = std::thread([this] { Run(); });
}

LineRelay::~LineRelay() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  [[maybe_unused]] const auto woken = ::write(wake_[1], "x", 1);
  thread_.join();
  for (const int fd : {listener_, client_, server_, wake_[0], wake_[1]})
    if (fd >= 0) ::close(fd);
}

void LineRelay::Run() {
  // Waits for the client (bounded, so a test that never connects still ends), then the server.
  pollfd accepting[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  // A wake byte without a client returns here too, so the destructor need not sit out the 30 s.
  if (::poll(accepting, 2, 30000) <= 0 || !(accepting[0].revents & POLLIN)) return;
  const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  {
    // InjectToClient reads client_ from the test's thread, so it is set under the lock.
    std::lock_guard lock(mutex_);
    client_ = client;
    server_ = server;
  }
  const sockaddr_in address = Loopback(serverPort_);
  if (client_ < 0 || ::connect(server_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return;
  NoDelay(client_);
  NoDelay(server_);
  bool clientOpen = true, serverOpen = true;
  for (;;) {
    // A side that has ended is no longer watched (poll skips negative descriptors).
    pollfd watched[3] = {
        {clientOpen ? client_ : -1, POLLIN, 0}, {serverOpen ? server_ : -1, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(watched, 3, 1000) < 0) return;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    if (watched[0].revents & (POLLIN | POLLHUP))
      clientOpen = Pass(client_, server_, clientPending_, fromClient_, false);
    if (watched[1].revents & (POLLIN | POLLHUP)) serverOpen = Pass(server_, client_, serverPending_, toClient_, true);
    if (watched[2].revents & POLLIN) {
      char drained[64];
      [[maybe_unused]] const auto n = ::read(wake_[0], drained, sizeof drained);
    }
  }
}

// `pending` carries an unfinished line between calls: after "PING :a\r\nPI" the first line is
// passed on and "PI" stays until its newline arrives.
bool LineRelay::Pass(int from, int to, std::string& pending, std::vector<Seen>& seen, bool toClient) {
  char buffer[4096];
  const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
  // Hands the end of one side on to the other as a half-close; the opposite direction keeps
  // flowing.
  if (n <= 0) {
    ::shutdown(to, SHUT_WR);
    return false;
  }
  pending.append(buffer, static_cast<std::size_t>(n));
  for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
    const std::string line = pending.substr(0, end + 1);
    pending.erase(0, end + 1);
    std::lock_guard lock(mutex_);
    // The client's replies to injected lines end here; the server never asked for them.
    const bool injectedReply = !toClient && line.find("relay-probe") != std::string::npos;
    if (!injectedReply) WriteAll(to, line);
    // Withheld replies are noted as well, which is how FromClient finds them.
    seen.push_back({line, Clock::now()});
  }
  return true;
}

// Needs a client already accepted: before that client_ is -1 and the line is lost. Injected lines
// are not noted in toClient_.
LineRelay::Clock::time_point LineRelay::InjectToClient(const std::string& line) {
  std::lock_guard lock(mutex_);
  WriteAll(client_, line + "\r\n");
  return Clock::now();
}

std::optional<LineRelay::Clock::time_point> LineRelay::ToClient(const std::string& text,
                                                                std::chrono::milliseconds limit) {
  const auto seen = Find(toClient_, text, limit);
  if (!seen) return std::nullopt;
  return seen->at;
}

std::optional<LineRelay::Seen> LineRelay::FromClient(const std::string& text, std::chrono::milliseconds limit) {
  return Find(fromClient_, text, limit);
}

// Looks at least once, even with a zero limit, then again every millisecond. Lines noted before
// the call count too, and the earliest match wins.
std::optional<LineRelay::Seen> LineRelay::Find(const std::vector<Seen>& seen, const std::string& text,
                                               std::chrono::milliseconds limit) {
  for (const auto deadline = Clock::now() + limit;;) {
    {
      std::lock_guard lock(mutex_);
      for (const Seen& entry : seen)
        if (entry.line.find(text) != std::string::npos) return entry;
    }
    if (Clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace quizzle::chathost::testing
