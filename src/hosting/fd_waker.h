#pragma once
// A HostLoop for loops that poll file descriptors: posted work waits in a queue and an eventfd
// becomes readable (one write for work posted while earlier work waits, so what a batch of calls
// hands back wakes the loop once); the loop watches Fd() and calls Drain() on its own thread.
// Replays and scripted hosts call Drain() directly.
#include <deque>
#include <functional>
#include <mutex>

#include "hosting/host_loop.h"

namespace quizzle::hosting {

class FdWaker final : public HostLoop {
 public:
  // Throws std::system_error when no eventfd can be made.
  FdWaker();
  FdWaker(const FdWaker&) = delete;
  FdWaker& operator=(const FdWaker&) = delete;
  ~FdWaker() override;

  // Readable while work is queued. Non-blocking; the waker keeps ownership.
  int Fd() const { return fd_; }
  void Post(std::function<void()> work) override;
  // Runs every queued piece of work, including what that work posts meanwhile; returns how many
  // ran. Call on the host's thread.
  std::size_t Drain();

 private:
  int fd_ = -1;
  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace quizzle::hosting
