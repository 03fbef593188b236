#pragma once
// A sleeper that records each wait instead of blocking.
#include <cstdint>
#include <numeric>
#include <vector>

#include "platform/sleeper.h"

namespace quizzle::testing {

class RecordingSleeper : public platform::Sleeper {
 public:
  void SleepMilliseconds(std::int32_t milliseconds) override { waits.push_back(milliseconds); }
  std::int64_t Total() const { return std::accumulate(waits.begin(), waits.end(), std::int64_t{0}); }
  std::vector<std::int32_t> waits;
};

}  // namespace quizzle::testing
