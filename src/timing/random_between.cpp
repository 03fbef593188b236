/*
 * Scales one random fraction to the size of a range and shifts it by the lower bound to get a
 * whole number.
 */
#include "timing/random_between.h"

#include <cmath>
#include <string>

#include "platform/failure.h"

namespace Timer {

std::int32_t RandomBetween(std::int32_t X, std::int32_t Y, quizzle::platform::RandomSource& source) {
  source.ReseedFromClock();
  const float r = source.NextFraction();
  std::int32_t upper = 0;
  std::int32_t n = 0;
  // n counts the values in the range: for 4 to 7 it is 4, so a fraction of 0.99 gives offset 3 and
  // the result 7.
  if (__builtin_add_overflow(Y, 1, &upper) || __builtin_sub_overflow(upper, X, &n)) {
    throw quizzle::Failure(quizzle::ErrorNumber::Overflow, "A random number between " + std::to_string(X) +
                                                               " and " + std::to_string(Y) +
                                                               " is outside 32-bit range");
  }
  // floor, not truncation: for X > Y + 1 the negative product must round down towards Y + 1.
  const auto offset = static_cast<std::int64_t>(std::floor(static_cast<double>(r) * n));
  return static_cast<std::int32_t>(offset + X);
}

}  // namespace Timer
