#include "platform/sleeper.h"

#include <chrono>
#include <climits>

#include <gtest/gtest.h>

namespace quizzle::platform {
namespace {

using Clock = std::chrono::steady_clock;

TEST(SystemSleeper, BlocksAtLeastTheGivenTime) {
  const auto start = Clock::now();
  SystemSleeper().SleepMilliseconds(30);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(30));
}

TEST(SystemSleeper, ZeroAndNegativeDoNotWait) {
  for (const std::int32_t milliseconds : {0, -1, INT32_MIN}) {
    const auto start = Clock::now();
    SystemSleeper().SleepMilliseconds(milliseconds);
    // Generous: a wrongly honoured negative time would wait for days or forever.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5)) << "slept for " << milliseconds;
  }
}

}  // namespace
}  // namespace quizzle::platform
