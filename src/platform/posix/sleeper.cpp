#include "platform/sleeper.h"

#include <time.h>

#include <cerrno>

namespace quizzle::platform {

namespace {

class NanosleepSleeper final : public Sleeper {
 public:
  void SleepMilliseconds(std::int32_t milliseconds) override {
    if (milliseconds <= 0) return;
    timespec remaining{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000L};
    // A signal cuts the sleep short; the rest is slept after it.
    while (::nanosleep(&remaining, &remaining) < 0 && errno == EINTR) {
    }
  }
};

}  // namespace

Sleeper& SystemSleeper() {
  static NanosleepSleeper sleeper;
  return sleeper;
}

}  // namespace quizzle::platform
