#pragma once
// The plug-in calls waiting for the apartment, and the order they run in. The user comes first:
// a call for something the user did (a typed line, a menu click) goes ahead of the channel events
// still waiting, so a flood in the channel cannot hold the user's own lines. Channel events are
// bounded: one that waited longer than `longestWait`, or the oldest when more than `mostWaiting`
// wait, is dropped, so no answer goes out minutes late. Everything else keeps the order it was
// queued in. Not thread-safe: the apartment guards it.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace quizzle::hosting {

enum class CallKind {
  Ordered,  // runs after everything queued before it (creation, start, marks, releases)
  Typed,    // the user's: ahead of waiting channel events, behind everything else queued before it
  Heard,    // a channel event: in order with the others, dropped when it waited too long
};

struct QueuedCall {
  CallKind kind = CallKind::Ordered;
  std::function<void()> work;
};

struct ChannelBound {
  std::chrono::steady_clock::duration longestWait = std::chrono::seconds(30);
  std::size_t mostWaiting = 1000;
};

class CallQueue {
 public:
  using Clock = std::chrono::steady_clock;
  explicit CallQueue(ChannelBound bound = {}) : bound_(bound) {}

  void Push(QueuedCall call, Clock::time_point now);
  // The next call to run, after dropping the channel events that waited too long; nothing when
  // none is left.
  std::optional<std::function<void()>> Pop(Clock::time_point now);
  bool Empty() const { return inOrder_.empty() && heard_.empty(); }
  // Takes every waiting call out, in no particular order; what was dropped before is forgotten.
  std::vector<std::function<void()>> Clear();

  // How many channel events were dropped, once it is time to say so, else 0: one report per
  // burst, given when no channel event waits any more, and every `longestWait` while a long burst
  // goes on.
  std::size_t TakeSkippedReport(Clock::time_point now);

 private:
  struct Waiting {
    std::uint64_t number;  // order of queueing
    Clock::time_point queued;
    QueuedCall call;
  };
  void Skip();

  ChannelBound bound_;
  std::uint64_t queued_ = 0;
  std::deque<Waiting> inOrder_;  // Ordered and Typed calls
  std::deque<Waiting> heard_;
  std::size_t skipped_ = 0;
  Clock::time_point burstStart_;  // of the skips not yet reported
};

}  // namespace quizzle::hosting
