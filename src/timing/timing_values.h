#pragma once
#include <cstdint>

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

}  // namespace quizzle
