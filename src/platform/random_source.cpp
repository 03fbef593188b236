#include "platform/random_source.h"

#include <chrono>
#include <mutex>

namespace quizzle::platform {

namespace {

// The splitmix64 finaliser: every input bit affects every output bit.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t Nanoseconds(auto clockNow) {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(clockNow.time_since_epoch()).count());
}

// A splitmix64 sequence whose state also takes in the clock. Folding the clock in never
// replaces the state, so two re-seeds within one clock tick still lead to different draws.
class ClockSeededSource final : public RandomSource {
 public:
  void ReseedFromClock() override {
    const std::uint64_t clock =
        Nanoseconds(std::chrono::steady_clock::now()) ^ Mix(Nanoseconds(std::chrono::system_clock::now()));
    const std::lock_guard lock(mutex_);
    state_ = Mix(state_ ^ clock);
  }

  float NextFraction() override {
    const std::lock_guard lock(mutex_);
    state_ += kGoldenGamma;
    // The top 24 bits fill a float's significand exactly, so the fraction stays below 1.
    return static_cast<float>(Mix(state_) >> 40) * 0x1p-24f;
  }

 private:
  static constexpr std::uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ULL;
  std::mutex mutex_;
  std::uint64_t state_ = kGoldenGamma;
};

}  // namespace

RandomSource& SharedRandomSource() {
  static ClockSeededSource source;
  return source;
}

}  // namespace quizzle::platform
