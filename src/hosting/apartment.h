#pragma once
// The plug-in apartment: one thread of its own that runs posted work one piece at a time, in the
// order of hosting/call_queue.h (the user's calls ahead of waiting channel events, which are
// dropped when they waited too long). Plug-in objects are not thread-safe, so the kit creates,
// calls and releases every one of them on this thread and nowhere else; the thread has the
// component runtime entered for its whole life, and every signal blocked: signals are the host's.
//
// Ending: Shutdown drops work not yet started, runs `last` (the releases) and waits a bounded time.
// A plug-in call that blocks longer (a typing delay of minutes) cannot be interrupted: the thread
// is then left behind, and when the call returns it stops without running anything more and
// without releasing what that work held. Such a host should end its process soon after.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "hosting/call_queue.h"

namespace quizzle::hosting {

class Apartment {
 public:
  // `skipped(count)` runs on the apartment's thread, before the next piece of work, when channel
  // events were dropped (see CallQueue::TakeSkippedReport).
  explicit Apartment(ChannelBound bound = {}, std::function<void(std::size_t count)> skipped = {});
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;
  // Shuts down without a time limit, unless Shutdown ran already.
  ~Apartment();

  // Queues `work`; false (and `work` dropped) once shutdown has begun.
  bool Post(std::function<void()> work, CallKind kind = CallKind::Ordered);
  // Queues calls made together in one hand-off, moving them out of `calls`.
  bool Post(std::span<QueuedCall> calls);
  // Waits until every piece of work posted so far has run.
  void WaitIdle();

  // Drops queued work that has not started and queues `last` to run after the running piece.
  // Further Posts are refused; a second call does nothing.
  void BeginShutdown(std::function<void()> last);
  // Waits at most `limit` for the thread to finish. True when it did; false when a piece of work
  // is still running and the thread has been left behind. Later calls give the same answer.
  bool FinishShutdown(std::chrono::milliseconds limit);

 private:
  struct State;
  std::shared_ptr<State> state_;
  std::optional<bool> finished_;  // what FinishShutdown found
};

}  // namespace quizzle::hosting
