#include "platform/random_source.h"

#include <array>
#include <cmath>

#include <gtest/gtest.h>

namespace quizzle::platform {
namespace {

// Each draw is made the way the timing code makes it: re-seed, then one fraction.
float Draw() {
  RandomSource& source = SharedRandomSource();
  source.ReseedFromClock();
  return source.NextFraction();
}

TEST(RandomSource, FractionsAreTwentyFourBitValuesSpreadOverZeroToOne) {
  constexpr int kDraws = 100000;
  constexpr int kBuckets = 10;
  std::array<int, kBuckets> counts{};
  for (int i = 0; i < kDraws; ++i) {
    const float r = Draw();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    const float scaled = r * 0x1p24f;
    ASSERT_EQ(scaled, std::floor(scaled)) << r << " is not a multiple of 2^-24";
    ++counts[static_cast<int>(r * kBuckets)];
  }
  // About 10000 each; a deviation of 1000 is ten standard deviations.
  for (int b = 0; b < kBuckets; ++b) {
    EXPECT_NEAR(counts[b], kDraws / kBuckets, 1000) << "bucket " << b;
  }
}

TEST(RandomSource, DrawsInQuickSuccessionDiffer) {
  float previous = Draw();
  for (int i = 0; i < 100; ++i) {
    const float next = Draw();
    ASSERT_NE(next, previous) << "draw " << i << " repeated " << previous;
    previous = next;
  }
}

}  // namespace
}  // namespace quizzle::platform
