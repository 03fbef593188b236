/*
 * Time is a plain value that moves only through Advance or Hold, both of which fire due timers
 * through FireDueBy. Timers enter themselves in the clock's list and leave it when destroyed, so
 * the clock must outlive them. Everything but the wait in Advance runs on the io_context's thread,
 * hence no lock.
 */
#include "manual_clock.h"

#include <algorithm>
#include <asio/post.hpp>
#include <future>
#include <stdexcept>
#include <utility>

namespace quizzle::chathost::testing {

class ManualClock::ManualTimer final : public IrcClock::Timer {
 public:
  explicit ManualTimer(ManualClock& clock) : clock_(clock) { clock_.timers_.push_back(this); }
  ~ManualTimer() override { std::erase(clock_.timers_, this); }
  void Start(Duration length, std::function<void()> then) override {
    expiry_ = clock_.now_ + length;
    then_ = std::move(then);
  }
  void Cancel() override { then_ = nullptr; }
  TimePoint Expiry() const override { return expiry_; }
  bool Pending() const { return then_ != nullptr; }
  // Emptied before the call, so the callback can start this same timer again without losing the
  // new one.
  void Fire() { std::exchange(then_, nullptr)(); }

 private:
  ManualClock& clock_;
  TimePoint expiry_{};
  std::function<void()> then_;
};

std::unique_ptr<IrcClock::Timer> ManualClock::MakeTimer() { return std::make_unique<ManualTimer>(*this); }

void ManualClock::Advance(Duration length) {
  // Shared, so that a handler that runs after the test gave up on it finds its promise.
  auto done = std::make_shared<std::promise<void>>();
  asio::post(io_, [this, length, done] {
    FireDueBy(now_ + length);
    done->set_value();
  });
  // Called on the io_context's own thread, this would block the very handler it waits for.
  if (done->get_future().wait_for(std::chrono::seconds(5)) != std::future_status::ready)
    throw std::runtime_error("the io_context did not run the clock's advance");
}

void ManualClock::Hold(Duration length) {
  now_ += length;
  FireDueBy(now_);
}

// Searches afresh after each callback, which may start or cancel timers. Advancing 10 s from 0, a
// timer due at 3 s that restarts itself for 4 s fires again at 7 s; under Hold it first fires at
// 10 s, and the restart falls at 14 s, beyond the target.
void ManualClock::FireDueBy(TimePoint target) {
  for (;;) {
    ManualTimer* next = nullptr;
    for (ManualTimer* timer : timers_)
      if (timer->Pending() && timer->Expiry() <= target && (next == nullptr || timer->Expiry() < next->Expiry()))
        next = timer;
    if (next == nullptr) break;
    now_ = std::max(now_, next->Expiry());
    next->Fire();
  }
  now_ = target;
}

}  // namespace quizzle::chathost::testing
