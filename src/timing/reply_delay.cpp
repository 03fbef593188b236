/*
 * Builds a typing delay from two products: the answer length times a draw from A1 to A2, and the
 * question length, less a random part, times a draw from C1 to C2. A draw from B1 to B2 divides
 * the question length to bound that random part. Sums and products are formed in 64 bits and
 * narrowed step by step, so one that leaves 32 bits ends in no wait.
 */
#include "timing/reply_delay.h"

#include <limits>

#include "platform/failure.h"
#include "platform/number_text.h"
#include "timing/random_between.h"

namespace quizzle {
namespace {

using Checked = std::optional<std::int32_t>;

Checked Narrow(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// The quotient rounded to the nearest whole number, ties to the even neighbour.
Checked RoundedQuotient(std::int32_t dividend, std::int32_t divisor) {
  if (divisor == 0) return std::nullopt;
  // The quotient can leave 32 bits too: -2147483648 divided by -1 is one past the maximum.
  return Narrow(static_cast<std::int64_t>(platform::RoundHalfToEven(static_cast<double>(dividend) / divisor)));
}

}  // namespace

std::optional<std::int32_t> ComputeReplyDelay(std::int32_t questionLength, std::int32_t answerLength,
                                              const TimingValues& timing, platform::RandomSource& random) {
  try {
    const std::int32_t b = Timer::RandomBetween(timing.B1, timing.B2, random);
    const Checked t = Narrow(std::int64_t{answerLength} * Timer::RandomBetween(timing.A1, timing.A2, random));
    if (!t) return std::nullopt;
    const Checked s = RoundedQuotient(questionLength, b);
    if (!s) return std::nullopt;
    const std::int32_t m = Timer::RandomBetween(0, *s, random);
    const Checked counted = Narrow(std::int64_t{questionLength} - m);
    if (!counted) return std::nullopt;
    const Checked u = Narrow(std::int64_t{*counted} * Timer::RandomBetween(timing.C1, timing.C2, random));
    if (!u) return std::nullopt;
    // With lengths 40 and 10 and draws b = 5, A = 170, m = 5, C = 70: t = 1700, s = 8, counted =
    // 35, u = 2450, a delay of 4150.
    return Narrow(std::int64_t{*t} + *u);
  } catch (const Failure&) {
    return std::nullopt;  // a draw whose range leaves 32 bits
  }
}

void ReplyDelay(std::int32_t questionLength, std::int32_t answerLength, const TimingValues& timing,
                platform::RandomSource& random, platform::Sleeper& sleeper) {
  const auto delay = ComputeReplyDelay(questionLength, answerLength, timing, random);
  if (delay && *delay >= 0) sleeper.SleepMilliseconds(*delay);
}

}  // namespace quizzle
