#include "hosting/apartment.h"

#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "automation/com_runtime.h"

namespace quizzle::hosting {
namespace {

// Work of a thread that was left behind, kept reachable and never destroyed (not even at exit).
void KeepForever(std::function<void()> work) {
  static std::mutex mutex;
  static auto* const kept = new std::vector<std::function<void()>>();
  std::lock_guard lock(mutex);
  kept->push_back(std::move(work));
}

}  // namespace

struct Apartment::State {
  explicit State(ChannelBound bound, std::function<void(std::size_t)> skipped)
      : queue(bound), reportSkipped(std::move(skipped)) {}

  std::mutex mutex;
  std::condition_variable changed;
  CallQueue queue;
  const std::function<void(std::size_t)> reportSkipped;
  bool running = false;                 // a piece of work is under way
  bool stopping = false;                // BeginShutdown ran: the queue ends with `last`
  std::atomic<bool> abandoned = false;  // FinishShutdown gave up waiting
  bool ended = false;                   // the thread has left its loop
  std::thread thread;

  // Says how many channel events were dropped, when it is time to (after the run that ended a
  // burst, or when the rest were dropped); counted as running, so WaitIdle sees the notice too.
  void ReportSkipped(std::unique_lock<std::mutex>& lock, CallQueue::Clock::time_point now) {
    const std::size_t skipped = queue.TakeSkippedReport(now);
    if (skipped == 0 || !reportSkipped) return;
    running = true;
    lock.unlock();
    reportSkipped(skipped);
    lock.lock();
    running = false;
  }

  void Run() {
    CoInitialize(nullptr);
    std::unique_lock lock(mutex);
    for (;;) {
      const auto now = CallQueue::Clock::now();
      ReportSkipped(lock, now);
      std::optional<std::function<void()>> next = queue.Pop(now);
      if (!next) {
        ReportSkipped(lock, now);
        if (stopping) break;
        changed.notify_all();  // idle, perhaps only because stale events were dropped
        changed.wait(lock, [&] { return !queue.Empty() || stopping; });
        continue;
      }
      std::function<void()> work = std::move(*next);
      running = true;
      lock.unlock();
      work();
      // What the call held goes while the lock is free: a poster never waits for its frees.
      if (!abandoned) work = nullptr;
      lock.lock();
      running = false;
      if (abandoned) {
        // Whatever the blocked work held stays held: releasing it now, at an unknown point of the
        // host's ending, could call into a module that is on its way out.
        KeepForever(std::move(work));
        for (std::function<void()>& left : queue.Clear()) KeepForever(std::move(left));
        return;
      }
      changed.notify_all();
    }
    ended = true;
    changed.notify_all();
    lock.unlock();
    // Unloads the modules nobody uses any more.
    CoUninitialize();
  }
};

Apartment::Apartment(ChannelBound bound, std::function<void(std::size_t)> skipped)
    : state_(std::make_shared<State>(bound, std::move(skipped))) {
  // Signals belong to the host's own loop: a thread keeps the mask it was created with, and a
  // host may create the apartment before it blocks the signals it waits for (ZNC loads the
  // modules of its configuration first), so the thread is created with every signal blocked.
  sigset_t all, old;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &old);
  state_->thread = std::thread([state = state_] { state->Run(); });
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

Apartment::~Apartment() {
  if (finished_) return;  // joined, or left behind
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->stopping) {
      state_->stopping = true;
      state_->changed.notify_all();
    }
  }
  state_->thread.join();
}

bool Apartment::Post(std::function<void()> work, CallKind kind) {
  QueuedCall call{kind, std::move(work)};
  return Post(std::span(&call, 1));
}

bool Apartment::Post(std::span<QueuedCall> calls) {
  const auto now = CallQueue::Clock::now();
  std::lock_guard lock(state_->mutex);
  if (state_->stopping) return false;
  for (QueuedCall& call : calls) state_->queue.Push(std::move(call), now);
  state_->changed.notify_all();
  return true;
}

void Apartment::WaitIdle() {
  std::unique_lock lock(state_->mutex);
  state_->changed.wait(lock, [&] { return state_->queue.Empty() && !state_->running; });
}

void Apartment::BeginShutdown(std::function<void()> last) {
  std::lock_guard lock(state_->mutex);
  if (state_->stopping) return;
  state_->stopping = true;
  state_->queue.Clear();
  state_->queue.Push({CallKind::Ordered, std::move(last)}, CallQueue::Clock::now());
  state_->changed.notify_all();
}

bool Apartment::FinishShutdown(std::chrono::milliseconds limit) {
  if (finished_) return *finished_;
  std::unique_lock lock(state_->mutex);
  const auto hasEnded = [&] { return state_->ended; };
  bool ended = true;
  if (limit == std::chrono::milliseconds::max()) {
    state_->changed.wait(lock, hasEnded);
  } else {
    ended = state_->changed.wait_for(lock, limit, hasEnded);
  }
  if (!ended) state_->abandoned = true;
  lock.unlock();
  if (ended) {
    state_->thread.join();
  } else {
    state_->thread.detach();
  }
  finished_ = ended;
  return ended;
}

}  // namespace quizzle::hosting
