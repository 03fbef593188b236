/*
 * Works out how long a reply should seem to take to type, and loads and saves the bounds behind
 * it. WaitReplyDelay sleeps for what ComputeReplyDelay returns, which in turn combines four
 * RandomBetween draws with the two text lengths. Sums and products are made in 64 bits and pass
 * through Narrow, so a result that does not fit becomes an empty optional instead of wrapping.
 * Loading and saving both go by the TimingFields table.
 */
#include "trivia/timing/timing.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/lower_case.h"
#include "platform/number_text.h"
#include "platform/settings_store.h"
#include "platform/utf16.h"

namespace quizzle {

std::int32_t RandomBetween(std::int32_t X, std::int32_t Y, platform::RandomSource& source) {
  source.ReseedFromClock();
  const float r = source.NextFraction();
  std::int32_t upper = 0;
  std::int32_t n = 0;
  // Checked before any arithmetic relies on it, as signed overflow is undefined. For X = 4 and Y =
  // 7, n is 4, and a fraction of 0.5 gives offset 2 and the result 6.
  if (__builtin_add_overflow(Y, 1, &upper) || __builtin_sub_overflow(upper, X, &n)) {
    throw Failure(ErrorNumber::Overflow, "A random number between " + std::to_string(X) + " and " + std::to_string(Y) +
                                             " is outside 32-bit range");
  }
  // floor, not truncation: for X > Y + 1 the negative product must round down towards Y + 1.
  const auto offset = static_cast<std::int64_t>(std::floor(static_cast<double>(r) * n));
  // With X = 5 and Y = 2, n is -2; a fraction of 0.75 gives -1.5, floored to -2, so the result is
  // 3.
  return static_cast<std::int32_t>(offset + X);
}

namespace {

constexpr std::u16string_view Application = u"Quizzle";
constexpr std::u16string_view Section = u"Timing";

// An unknown key has no default, so a missing value for it reads as no number.
std::u16string_view DefaultFor(std::u16string_view key) {
  for (const auto& timing : TimingFields) {
    if (platform::EqualsIgnoringCase(timing.key, key)) return timing.defaultText;
  }
  return {};
}

}  // namespace

std::int16_t LoadTiming(std::u16string_view key, const std::filesystem::path& settingsRoot) {
  // The default goes in as text, so a missing key takes the same conversion as a stored value.
  const std::u16string stored = platform::GetSetting(Application, Section, key, DefaultFor(key), settingsRoot);
  try {
    return platform::ToInt16Floor(stored);
  } catch (const Failure& failure) {
    using platform::ToUtf8;
    const char* problem = failure.number() == ErrorNumber::Overflow ? "is outside -32768 to 32767" : "is not a number";
    throw Failure(failure.number(),
                  "The stored timing value " + ToUtf8(key) + " \"" + ToUtf8(stored) + "\" " + problem);
  }
}

void SaveTimings(std::int16_t A1, std::int16_t A2, std::int16_t B1, std::int16_t B2, std::int16_t C1, std::int16_t C2,
                 const std::filesystem::path& settingsRoot) {
  const TimingValues values{A1, A2, B1, B2, C1, C2};
  // One update, so that two hosts storing at once never leave a mix of their values.
  std::vector<platform::Setting> settings;
  for (const auto& timing : TimingFields) {
    // The table pairs each key with its member pointer, so a value cannot land under another key.
    settings.push_back({std::u16string(timing.key), platform::NumberText(values.*timing.field)});
  }
  platform::SaveSettings(Application, Section, settings, settingsRoot);
}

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
  // A double holds both operands exactly: 10 / 4 is 2.5 and gives 2. Narrow catches -2147483648 /
  // -1, whose quotient is one too large.
  return Narrow(static_cast<std::int64_t>(platform::RoundHalfToEven(static_cast<double>(dividend) / divisor)));
}

}  // namespace

// With question length 40, answer length 6 and draws b = 5, 170, m = 3 and 70: t = 6 * 170 = 1020,
// s = 40 / 5 = 8, u = (40 - 3) * 70 = 2590, and the delay is 3610 ms. The draws keep this order,
// so reordering them would change the delay a given random source leads to.
std::optional<std::int32_t> ComputeReplyDelay(std::int32_t questionLength, std::int32_t answerLength,
                                              const TimingValues& timing, platform::RandomSource& random) {
  try {
    const std::int32_t b = RandomBetween(timing.B1, timing.B2, random);
    const Checked t = Narrow(std::int64_t{answerLength} * RandomBetween(timing.A1, timing.A2, random));
    if (!t) return std::nullopt;
    // Bounds that are all 0 draw b = 0, which ends the computation here, and the reply then goes
    // out without a wait.
    const Checked s = RoundedQuotient(questionLength, b);
    if (!s) return std::nullopt;
    const std::int32_t m = RandomBetween(0, *s, random);
    const Checked counted = Narrow(std::int64_t{questionLength} - m);
    if (!counted) return std::nullopt;
    const Checked u = Narrow(std::int64_t{*counted} * RandomBetween(timing.C1, timing.C2, random));
    if (!u) return std::nullopt;
    return Narrow(std::int64_t{*t} + *u);
  } catch (const Failure&) {
    return std::nullopt;  // a draw whose range leaves 32 bits
  }
}

void WaitReplyDelay(std::int32_t questionLength, std::int32_t answerLength, const TimingValues& timing,
                    platform::RandomSource& random, platform::Sleeper& sleeper) {
  const auto delay = ComputeReplyDelay(questionLength, answerLength, timing, random);
  if (delay && *delay >= 0) sleeper.SleepMilliseconds(*delay);
}

}  // namespace quizzle
