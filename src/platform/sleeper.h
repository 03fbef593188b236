#pragma once
// The blocking sleep that the reply delay waits with: an interface, so that whoever calls the
// trivia logic decides how a wait is spent.
#include <cstdint>

namespace quizzle::platform {

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void SleepMilliseconds(std::int32_t milliseconds) = 0;
};

// Blocks the calling thread.
Sleeper& SystemSleeper();

}  // namespace quizzle::platform
