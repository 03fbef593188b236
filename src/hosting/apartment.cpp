#include "hosting/apartment.h"

#include <signal.h>

#include <condition_variable>
#include <deque>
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
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> queue;
  bool running = false;    // a piece of work is under way
  bool stopping = false;   // BeginShutdown ran: the queue ends with `last`
  bool abandoned = false;  // FinishShutdown gave up waiting
  bool ended = false;      // the thread has left its loop
  std::thread thread;

  void Run() {
    CoInitialize(nullptr);
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return !queue.empty() || stopping; });
      if (queue.empty()) break;
      std::function<void()> work = std::move(queue.front());
      queue.pop_front();
      running = true;
      lock.unlock();
      work();
      lock.lock();
      running = false;
      if (abandoned) {
        // Whatever the blocked work held stays held: releasing it now, at an unknown point of the
        // host's ending, could call into a module that is on its way out.
        KeepForever(std::move(work));
        for (std::function<void()>& left : queue) KeepForever(std::move(left));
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

Apartment::Apartment() : state_(std::make_shared<State>()) {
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

bool Apartment::Post(std::function<void()> work) {
  std::lock_guard lock(state_->mutex);
  if (state_->stopping) return false;
  state_->queue.push_back(std::move(work));
  state_->changed.notify_all();
  return true;
}

void Apartment::WaitIdle() {
  std::unique_lock lock(state_->mutex);
  state_->changed.wait(lock, [&] { return state_->queue.empty() && !state_->running; });
}

void Apartment::BeginShutdown(std::function<void()> last) {
  std::lock_guard lock(state_->mutex);
  if (state_->stopping) return;
  state_->stopping = true;
  state_->queue.clear();
  state_->queue.push_back(std::move(last));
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
