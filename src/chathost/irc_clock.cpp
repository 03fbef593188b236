#include "chathost/irc_clock.h"

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>

namespace quizzle::chathost {
namespace {

class SteadyTimer final : public IrcClock::Timer {
 public:
  explicit SteadyTimer(asio::io_context& io) : timer_(io) {}
  void Start(IrcClock::Duration length, std::function<void()> then) override {
    const unsigned start = ++starts_;
    timer_.expires_after(length);
    timer_.async_wait([this, start, then = std::move(then)](std::error_code error) {
      // A wait that was replaced or cancelled can still come through once, if it had already expired.
      if (!error && start == starts_) then();
    });
  }
  void Cancel() override {
    ++starts_;
    timer_.cancel();
  }
  IrcClock::TimePoint Expiry() const override { return timer_.expiry(); }

 private:
  asio::steady_timer timer_;
  unsigned starts_ = 0;  // numbers the starts, so that only the latest one acts
};

class SteadyClock final : public IrcClock {
 public:
  explicit SteadyClock(asio::io_context& io) : io_(io) {}
  TimePoint Now() const override { return std::chrono::steady_clock::now(); }
  std::unique_ptr<Timer> MakeTimer() override { return std::make_unique<SteadyTimer>(io_); }

 private:
  asio::io_context& io_;
};

}  // namespace

std::unique_ptr<IrcClock> MakeSteadyClock(asio::io_context& io) { return std::make_unique<SteadyClock>(io); }

}  // namespace quizzle::chathost
