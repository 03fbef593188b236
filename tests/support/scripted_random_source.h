#pragma once
// A random source that hands out given fractions in turn, checks that each draw is re-seeded
// first, and can fail as a broken source would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/random_source.h"

namespace quizzle::testing {

// The largest fraction below 1: the top of any range.
inline const float Top = std::nextafter(1.0f, 0.0f);

// The fraction that makes RandomBetween(1, 10) draw `draw` (floor(r * 10) + 1).
constexpr float GateFraction(int draw) { return (static_cast<float>(draw) - 1.0f) / 10.0f + 0.05f; }

class ScriptedRandomSource : public platform::RandomSource {
 public:
  // Each fraction once; a draw beyond them fails the test.
  explicit ScriptedRandomSource(std::vector<float> fractions) : fractions_(std::move(fractions)) {}
  // The same fraction for every draw.
  static ScriptedRandomSource Always(float fraction) {
    ScriptedRandomSource source({fraction});
    source.repeatLast_ = true;
    return source;
  }

  void ReseedFromClock() override { ++reseeds_; }
  float NextFraction() override {
    if (failing) throw std::runtime_error("random source broken");
    EXPECT_EQ(reseeds_, draws_ + 1) << "draw " << draws_ + 1 << " was not re-seeded first";
    if (draws_ >= fractions_.size() && !repeatLast_) {
      ADD_FAILURE() << "draw " << draws_ + 1 << " made, only " << fractions_.size() << " scripted";
      return 0;
    }
    const float fraction = fractions_[std::min(draws_, fractions_.size() - 1)];
    ++draws_;
    return fraction;
  }
  std::size_t Draws() const { return draws_; }

  bool failing = false;

 private:
  std::vector<float> fractions_;
  bool repeatLast_ = false;
  std::size_t draws_ = 0;
  std::size_t reseeds_ = 0;
};

}  // namespace quizzle::testing
