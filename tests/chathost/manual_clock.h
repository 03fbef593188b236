#pragma once
// A clock for the IRC client that only moves when the test says so, so that minutes of back-off
// and keepalive pass at once. Its state lives on the client's io_context thread.
#include <asio/io_context.hpp>
#include <vector>

#include "chathost/irc_clock.h"

namespace quizzle::chathost::testing {

class ManualClock final : public IrcClock {
 public:
  explicit ManualClock(asio::io_context& io) : io_(io) {}
  TimePoint Now() const override { return now_; }
  std::unique_ptr<Timer> MakeTimer() override;

  // From the test's thread, while the io_context runs: `length` passes, and every timer that
  // falls due meanwhile fires at its due time, in order. Returns once they have run.
  void Advance(Duration length);
  // From inside a handler: `length` passes while the loop is held (the process stopped), and
  // the timers that fell due meanwhile fire late, as the loop takes them up again.
  void Hold(Duration length);

 private:
  class ManualTimer;
  // Fires the timers due by `target` in order, each at its due time or, when the clock is past
  // it already, late.
  void FireDueBy(TimePoint target);
  asio::io_context& io_;
  TimePoint now_{};
  std::vector<ManualTimer*> timers_;
};

}  // namespace quizzle::chathost::testing
