#pragma once
// The one bounded wait of the tests: polls `condition` until it holds or `limit` has passed, so
// that no test waits for ever on something that never happens.
#include <chrono>
#include <thread>

namespace quizzle::testing {

// True as soon as `condition()` is; false when it still was not after `limit`.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds limit,
               std::chrono::milliseconds step = std::chrono::milliseconds(20)) {
  for (const auto deadline = std::chrono::steady_clock::now() + limit;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(step);
  }
}

}  // namespace quizzle::testing
