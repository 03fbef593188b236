#include "trivia/timing/timing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "int32_ends.h"
#include "support/recording_sleeper.h"
#include "support/scripted_random_source.h"

namespace quizzle::testing {
namespace {

constexpr TimingValues Defaults{160, 185, 4, 7, 63, 80};

// Fractions in draw order: B, A, between 0 and s, C.
struct Draws {
  float b, a, m, c;
};

std::optional<std::int32_t> Compute(std::int32_t q, std::int32_t a, const TimingValues& timing, Draws draws) {
  ScriptedRandomSource source({draws.b, draws.a, draws.m, draws.c});
  return ComputeReplyDelay(q, a, timing, source);
}

TEST(ReplyDelay, DrawsInTheOrderBThenAThenTheCountThenC) {
  // Each range is distinct, so a swapped draw changes the sum.
  const TimingValues timing{100, 200, 2, 3, 10, 20};
  // b = 3 (top), A = 100 (bottom), s = round(30 / 3) = 10 and m = 5 (middle), C = 20 (top).
  EXPECT_EQ(Compute(30, 2, timing, {Top, 0.0f, 0.5f, Top}), 2 * 100 + (30 - 5) * 20);
}

TEST(ReplyDelay, TheWorkedRangeWithTheDefaults) {
  EXPECT_EQ(Compute(40, 8, Defaults, {0.0f, 0.0f, Top, 0.0f}), 3170) << "shortest: b = 4, m = s = 10";
  EXPECT_EQ(Compute(40, 8, Defaults, {Top, Top, 0.0f, Top}), 4680) << "longest: m = 0";
  const float grid[] = {0.0f, 0.3f, 0.5f, 0.8f, Top};
  for (float b : grid)
    for (float a : grid)
      for (float m : grid)
        for (float c : grid) {
          const auto delay = Compute(40, 8, Defaults, {b, a, m, c});
          ASSERT_TRUE(delay.has_value());
          EXPECT_TRUE(*delay >= 3170 && *delay <= 4680)
              << "delay " << *delay << " for fractions " << b << ' ' << a << ' ' << m << ' ' << c;
        }
}

TEST(ReplyDelay, TheQuestionDivisionRoundsTiesToEven) {
  // With A = 0 and C = 1 the delay is q - m. The top fraction draws m = s, or s + 1 when s is
  // negative (the range is then s + 1 to 0), so m shows how s was rounded.
  const struct {
    std::int32_t q;
    std::int16_t b;
    std::int32_t m;
  } cases[] = {{10, 4, 2}, {14, 4, 4}, {18, 4, 4}, {40, 6, 7}, {0, 5, 0}, {10, -4, -1}, {14, -4, -3}};
  for (const auto& c : cases) {
    const TimingValues timing{0, 0, c.b, c.b, 1, 1};
    const auto delay = Compute(c.q, 3, timing, {0.0f, 0.0f, Top, 0.0f});
    EXPECT_EQ(delay, c.q - c.m) << "q = " << c.q << ", b = " << c.b << ": expected m = " << c.m;
  }
}

TEST(ReplyDelay, CannotBeComputed) {
  const struct {
    const char* why;
    std::int32_t q, a;
    TimingValues timing;
    Draws draws;
  } cases[] = {
      {"b = 0", 40, 8, {160, 185, 0, 0, 63, 80}, {0.5f, 0.5f, 0.5f, 0.5f}},
      {"0 / 0", 0, 8, {160, 185, 0, 0, 63, 80}, {0.5f, 0.5f, 0.5f, 0.5f}},
      {"answer product", 1, Max / 2 + 1, {2, 2, 1, 1, 1, 1}, {0.0f, 0.0f, 0.0f, 0.0f}},
      {"quotient leaves 32 bits", Min, 0, {0, 0, -1, -1, 0, 0}, {0.0f, 0.0f, 0.0f, 0.0f}},
      {"count draw range", Max, 0, {0, 0, 1, 1, 0, 0}, {0.0f, 0.0f, 0.0f, 0.0f}},
      {"difference", Max, 0, {0, 0, -1, -1, 1, 1}, {0.0f, 0.0f, Top, 0.0f}},
      {"question product", Max / 2 + 1, 0, {0, 0, 32767, 32767, 2, 2}, {0.0f, 0.0f, 0.0f, 0.0f}},
      {"sum", 1 << 30, 1 << 30, {1, 1, 32767, 32767, 1, 1}, {0.0f, 0.0f, 0.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Compute(c.q, c.a, c.timing, c.draws), std::nullopt) << c.why;
    ScriptedRandomSource source({c.draws.b, c.draws.a, c.draws.m, c.draws.c});
    RecordingSleeper sleeper;
    WaitReplyDelay(c.q, c.a, c.timing, source, sleeper);
    EXPECT_TRUE(sleeper.waits.empty()) << c.why << ": waited " << sleeper.waits.front() << " ms";
  }
}

TEST(ReplyDelay, WaitsForTheDelayButNeverForANegativeOne) {
  const struct {
    TimingValues timing;
    std::vector<std::int32_t> waits;
  } cases[] = {
      {{10, 10, 1, 1, 1, 1}, {50}},  // a x A with q = 0
      {{0, 0, 1, 1, 0, 0}, {0}},     // zero is still a wait
      {{-10, -10, 1, 1, 1, 1}, {}},  // negative: no wait
  };
  for (const auto& c : cases) {
    ScriptedRandomSource source({0.5f, 0.5f, 0.5f, 0.5f});
    RecordingSleeper sleeper;
    WaitReplyDelay(0, 5, c.timing, source, sleeper);
    EXPECT_EQ(sleeper.waits, c.waits) << "A1 = " << c.timing.A1;
  }
}

}  // namespace
}  // namespace quizzle::testing
