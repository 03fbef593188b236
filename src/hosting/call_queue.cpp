/*
 * Keeps waiting calls in two lanes, channel events in one and everything else in the other, and
 * picks between their fronts on each Pop. Numbers given by Push let the lanes be compared. Both
 * Push and Pop may drop events, which are counted until TakeSkippedReport hands out the total.
 */
#include "hosting/call_queue.h"

namespace quizzle::hosting {

void CallQueue::Push(QueuedCall call, Clock::time_point now) {
  const CallKind kind = call.kind;
  Waiting waiting{queued_++, now, std::move(call)};
  if (kind != CallKind::Heard) return inOrder_.push_back(std::move(waiting));
  heard_.push_back(std::move(waiting));
  if (heard_.size() > bound_.mostWaiting) {
    if (skipped_ == 0) burstStart_ = now;
    Skip();
  }
}

void CallQueue::Skip() {
  heard_.pop_front();
  ++skipped_;
}

std::optional<std::function<void()>> CallQueue::Pop(Clock::time_point now) {
  // Events are queued in time order, so the first one that is fresh enough ends the search.
  while (!heard_.empty() && now - heard_.front().queued > bound_.longestWait) {
    if (skipped_ == 0) burstStart_ = now;
    Skip();
  }
  // A typed call waits only for the ordered ones queued before it; an ordered call waits for
  // every channel event queued before it.
  const bool heardFirst = !heard_.empty() && (inOrder_.empty() || (inOrder_.front().call.kind == CallKind::Ordered &&
                                                                   heard_.front().number < inOrder_.front().number));
  // Heard 0, Typed 1 runs 1 first; Heard 0, Ordered 1, Typed 2 runs as 0, 1, 2.
  std::deque<Waiting>& from = heardFirst ? heard_ : inOrder_;
  if (from.empty()) return std::nullopt;
  std::function<void()> work = std::move(from.front().call.work);
  from.pop_front();
  return work;
}

std::vector<std::function<void()>> CallQueue::Clear() {
  std::vector<std::function<void()>> taken;
  for (std::deque<Waiting>* lane : {&inOrder_, &heard_}) {
    for (Waiting& waiting : *lane) taken.push_back(std::move(waiting.call.work));
    lane->clear();
  }
  skipped_ = 0;
  return taken;
}

std::size_t CallQueue::TakeSkippedReport(Clock::time_point now) {
  // With a 30-second `longestWait`, drops starting at second 0 are reported from second 30 on, or
  // sooner if the lane empties.
  if (skipped_ == 0 || (!heard_.empty() && now - burstStart_ < bound_.longestWait)) return 0;
  const std::size_t skipped = skipped_;
  skipped_ = 0;
  return skipped;
}

}  // namespace quizzle::hosting
