#pragma once
// Reply timing: the six timing values, their storage in the settings store (application
// "Quizzle", section "Timing", keys A1..C2), the random-number operation and the reply delay.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/random_source.h"
#include "platform/sleeper.h"

namespace quizzle {

// The six bounds of the reply delay, fields of the plug-in object; 0 each at creation.
struct TimingValues {
  std::int16_t A1 = 0;
  std::int16_t A2 = 0;
  std::int16_t B1 = 0;
  std::int16_t B2 = 0;
  std::int16_t C1 = 0;
  std::int16_t C2 = 0;
  bool operator==(const TimingValues&) const = default;
};

// The six timing values as one table: stored key, field of TimingValues and default text, in
// the order they are loaded, typed and saved.
struct TimingField {
  std::u16string_view key;
  std::int16_t TimingValues::*field;
  std::u16string_view defaultText;
};

inline constexpr std::array<TimingField, 6> TimingFields{{
    {u"A1", &TimingValues::A1, u"160"},
    {u"A2", &TimingValues::A2, u"185"},
    {u"B1", &TimingValues::B1, u"4"},
    {u"B2", &TimingValues::B2, u"7"},
    {u"C1", &TimingValues::C1, u"63"},
    {u"C2", &TimingValues::C2, u"80"},
}};

// The typing delay in milliseconds for a question and an answer of these lengths, or nullopt
// when it cannot be computed (a zero divisor draw, a 32-bit overflow). Makes the four draws.
std::optional<std::int32_t> ComputeReplyDelay(std::int32_t questionLength, std::int32_t answerLength,
                                              const TimingValues& timing, platform::RandomSource& random);

// Computes the delay and blocks for it; no wait when it cannot be computed. A negative delay
// (only reachable with negative timing values) also means no wait: there is no time to wait
// for, and answering at once is what a failed computation does too.
void WaitReplyDelay(std::int32_t questionLength, std::int32_t answerLength, const TimingValues& timing,
                    platform::RandomSource& random, platform::Sleeper& sleeper);

// A whole number from X to Y inclusive (for X > Y + 1: from Y + 1 to X). Re-seeds first.
// Throws quizzle::Failure (Overflow) when Y + 1 or (Y + 1) - X leaves 32 bits.
std::int32_t RandomBetween(std::int32_t X, std::int32_t Y,
                           platform::RandomSource& source = platform::SharedRandomSource());

// The stored value (or the key's default), rounded down; throws quizzle::Failure
// (TypeMismatch, Overflow) naming the key and the stored text. `settingsRoot`: where the store
// lives (platform/settings_store.h; empty: the user's own).
std::int16_t LoadTiming(std::u16string_view key, const std::filesystem::path& settingsRoot = {});
// Writes A1..C2 in order; a refused write throws and leaves the later keys unwritten.
void SaveTimings(std::int16_t A1, std::int16_t A2, std::int16_t B1, std::int16_t B2, std::int16_t C1, std::int16_t C2,
                 const std::filesystem::path& settingsRoot = {});

}  // namespace quizzle
