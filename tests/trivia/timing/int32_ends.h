#pragma once
// The ends of the 32-bit range that the timing arithmetic must stay inside.
#include <cstdint>
#include <limits>

namespace quizzle::testing {

inline constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

}  // namespace quizzle::testing
