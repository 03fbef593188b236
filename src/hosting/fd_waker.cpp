#include "hosting/fd_waker.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace quizzle::hosting {

FdWaker::FdWaker() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

FdWaker::~FdWaker() { ::close(fd_); }

void FdWaker::Post(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
    // Work posted behind work still waiting shares its wake-up: Drain runs the queue until it is
    // empty, and only then resets the descriptor.
    if (queue_.size() > 1) return;
  }
  const std::uint64_t one = 1;
  // Only fails when the counter is full, and then the fd is readable anyway.
  [[maybe_unused]] const auto written = ::write(fd_, &one, sizeof one);
}

std::size_t FdWaker::Drain() {
  std::size_t ran = 0;
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) {
        // Reset while the queue is seen empty: a Post after this writes again, so none is missed.
        std::uint64_t count = 0;
        [[maybe_unused]] const auto read = ::read(fd_, &count, sizeof count);
        return ran;
      }
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    work();
    ++ran;
  }
}

}  // namespace quizzle::hosting
