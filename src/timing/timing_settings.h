#pragma once
// The timing values in the settings store: application "Quizzle", section "Timing", keys A1..C2.
#include <cstdint>
#include <string_view>

namespace Timer {

// The stored value (or the key's default), rounded down; throws quizzle::Failure
// (TypeMismatch, Overflow) naming the key and the stored text.
std::int16_t LoadTiming(std::u16string_view key);
// Writes A1..C2 in order; a refused write throws and leaves the later keys unwritten.
void SaveTimings(std::int16_t A1, std::int16_t A2, std::int16_t B1, std::int16_t B2, std::int16_t C1,
                 std::int16_t C2);

}  // namespace Timer
