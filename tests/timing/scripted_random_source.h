#pragma once
// A random source that hands out given fractions in turn and checks that each draw is
// re-seeded first.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/random_source.h"

namespace quizzle::testing {

// The largest fraction below 1: the top of any range.
inline const float Top = std::nextafter(1.0f, 0.0f);

class ScriptedRandomSource : public platform::RandomSource {
 public:
  explicit ScriptedRandomSource(std::vector<float> fractions) : fractions_(std::move(fractions)) {}
  void ReseedFromClock() override { ++reseeds_; }
  float NextFraction() override {
    EXPECT_EQ(reseeds_, draws_ + 1) << "draw " << draws_ + 1 << " was not re-seeded first";
    if (draws_ >= fractions_.size()) {
      ADD_FAILURE() << "draw " << draws_ + 1 << " made, only " << fractions_.size() << " scripted";
      return 0;
    }
    return fractions_[draws_++];
  }
  std::size_t Draws() const { return draws_; }

 private:
  std::vector<float> fractions_;
  std::size_t draws_ = 0;
  std::size_t reseeds_ = 0;
};

}  // namespace quizzle::testing
