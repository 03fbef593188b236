#pragma once
// The date and time before a line written to a log.
#include <chrono>
#include <string>
#include <string_view>

namespace quizzle::chathost {

// "YYYY-MM-DD HH:MM:SS line", in local time, as logs and journals show it.
std::string WithTimestamp(std::chrono::system_clock::time_point when, std::string_view line);

}  // namespace quizzle::chathost
