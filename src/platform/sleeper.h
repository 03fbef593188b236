#pragma once
// The blocking sleep, replaceable in tests.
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
