#pragma once
// Chat-window colours as the host takes them: 0x00BBGGRR.
#include <cstdint>

namespace quizzle::colour {
inline constexpr std::int32_t Green = 65280;
inline constexpr std::int32_t Red = 255;
inline constexpr std::int32_t Yellow = 65535;
inline constexpr std::int32_t White = 16777215;
}  // namespace quizzle::colour
