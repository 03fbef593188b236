/*
 * Checks how RandomBetween turns one random fraction into a whole number between two ends, both
 * included. Scripted sources fix the fraction, so results and overflow failures are exact; the
 * last test draws from the shared source instead.
 */
#include "trivia/timing/timing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "error_number_printer.h"
#include "int32_ends.h"
#include "platform/failure.h"
#include "support/scripted_random_source.h"

namespace quizzle::testing {
namespace {

TEST(RandomBetween, MapsTheFractionOntoTheRange) {
  // The result is X plus the fraction times n, rounded down, with n = Y - X + 1. For 1 to 10 and
  // 0.5 that is 1 + 5 = 6. For 3 to 1, n is -1, and -0.5 rounds down to -1, giving 2.
  const struct {
    std::int32_t x, y;
    float fraction;
    std::int32_t expected;
  } cases[] = {
      {1, 10, 0.0f, 1}, {1, 10, Top, 10},   {1, 10, 0.5f, 6},     {5, 5, Top, 5},
      {0, 0, 0.5f, 0},  {1, 0, Top, 1},   // n = 0 always gives X
      {3, 1, 0.0f, 3},  {3, 1, 0.5f, 2},  // negative product floors towards Y + 1
      {3, 1, Top, 2},   {-10, -1, Top, -1}, {Min, Min, Top, Min}, {Max, Max - 1, Top, Max},
  };
  for (const auto& c : cases) {
    ScriptedRandomSource source({c.fraction});
    EXPECT_EQ(RandomBetween(c.x, c.y, source), c.expected)
        << "RandomBetween(" << c.x << ", " << c.y << ") with fraction " << c.fraction;
    EXPECT_EQ(source.Draws(), 1u);
  }
}

TEST(RandomBetween, FailsWhenTheRangeLeaves32Bits) {
  // In each pair n is one or more past the largest 32-bit value: 0 to Max would need Max + 1.
  const struct { std::int32_t x, y; } cases[] = {{0, Max}, {Min, 0}, {-1, Max - 1}};
  for (const auto& c : cases) {
    ScriptedRandomSource source({0.5f});
    try {
      const auto got = RandomBetween(c.x, c.y, source);
      ADD_FAILURE() << "RandomBetween(" << c.x << ", " << c.y << ") gave " << got << ", expected overflow";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.number(), ErrorNumber::Overflow) << failure.what();
    }
  }
}

TEST(RandomBetween, TheSharedSourceCoversTheWholeRangeAndNoMore) {
  std::set<std::int32_t> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(RandomBetween(1, 10));
  EXPECT_EQ(seen, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

}  // namespace
}  // namespace quizzle::testing
