#pragma once
// The time an IRC connection goes by: when to reconnect, when a server counts as silent, when a
// connection attempt has taken too long. Injected so that tests can let minutes pass at once.
#include <chrono>
#include <functional>
#include <memory>

#include "chathost/asio_forward.h"

namespace quizzle::chathost {

class IrcClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;

  // One pending wake-up at a time; starting it again replaces the one before.
  class Timer {
   public:
    virtual ~Timer() = default;
    // `then` runs on the connection's io_context once `length` has passed, unless cancelled or
    // started again before that.
    virtual void Start(Duration length, std::function<void()> then) = 0;
    virtual void Cancel() = 0;
    // When the latest start is due.
    virtual TimePoint Expiry() const = 0;
  };

  virtual ~IrcClock() = default;
  virtual TimePoint Now() const = 0;
  virtual std::unique_ptr<Timer> MakeTimer() = 0;
};

// The steady clock, with timers on `io`.
std::unique_ptr<IrcClock> MakeSteadyClock(asio::io_context& io);

}  // namespace quizzle::chathost
