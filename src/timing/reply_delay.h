#pragma once
#include <cstdint>
#include <optional>

#include "platform/random_source.h"
#include "platform/sleeper.h"
#include "timing/timing_values.h"

namespace quizzle {

// The typing delay in milliseconds for a question and an answer of these lengths, or nullopt
// when it cannot be computed (a zero divisor draw, a 32-bit overflow). Makes the four draws.
std::optional<std::int32_t> ComputeReplyDelay(std::int32_t questionLength, std::int32_t answerLength,
                                              const TimingValues& timing, platform::RandomSource& random);

// Computes the delay and blocks for it; no wait when it cannot be computed. A negative delay
// (only reachable with negative timing values) also means no wait: there is no time to wait
// for, and answering at once is what a failed computation does too.
void ReplyDelay(std::int32_t questionLength, std::int32_t answerLength, const TimingValues& timing,
                platform::RandomSource& random, platform::Sleeper& sleeper);

}  // namespace quizzle
