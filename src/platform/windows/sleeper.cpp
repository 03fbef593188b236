/*
 * Puts the system's Sleep behind the Sleeper interface, through one shared object without state.
 */
#include <windows.h>

#include "platform/sleeper.h"

namespace quizzle::platform {
namespace {

class WindowsSleeper final : public Sleeper {
 public:
  void SleepMilliseconds(std::int32_t milliseconds) override {
    // A negative count would turn into a huge unsigned wait; -1 would be INFINITE.
    if (milliseconds > 0) Sleep(static_cast<DWORD>(milliseconds));
  }
};

}  // namespace

Sleeper& SystemSleeper() {
  static WindowsSleeper sleeper;
  return sleeper;
}

}  // namespace quizzle::platform
