#pragma once
#include <cstdint>

#include "platform/random_source.h"

namespace Timer {

// A whole number from X to Y inclusive (for X > Y + 1: from Y + 1 to X). Re-seeds first.
// Throws quizzle::Failure (Overflow) when Y + 1 or (Y + 1) - X leaves 32 bits.
std::int32_t RandomBetween(std::int32_t X, std::int32_t Y,
                           quizzle::platform::RandomSource& source = quizzle::platform::SharedRandomSource());

}  // namespace Timer
