#pragma once
// The pseudo-random source, re-seeded from the clock before every draw.
#include <cstdint>

namespace quizzle::platform {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Folds the clock reading into the running state; does not restart the sequence.
  virtual void ReseedFromClock() = 0;
  // A fraction uniformly distributed over [0, 1), single precision (24 significant bits).
  virtual float NextFraction() = 0;
};

// The process-wide source that every plug-in object shares.
RandomSource& SharedRandomSource();

}  // namespace quizzle::platform
