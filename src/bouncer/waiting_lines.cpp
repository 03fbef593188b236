/*
 * Keeps a bounded queue of lines: adding to a full one drops the oldest, and taking moves the
 * lines out.
 */
#include "bouncer/waiting_lines.h"

namespace quizzle::bouncer {

void WaitingLines::Add(std::string line) {
  // With capacity 0 the next test would hold for an empty deque, where pop_front is undefined.
  if (capacity_ == 0) return;
  if (lines_.size() == capacity_) lines_.pop_front();
  lines_.push_back(std::move(line));
}

std::vector<std::string> WaitingLines::TakeAll() {
  std::vector<std::string> all(std::make_move_iterator(lines_.begin()), std::make_move_iterator(lines_.end()));
  lines_.clear();
  return all;
}

}  // namespace quizzle::bouncer
