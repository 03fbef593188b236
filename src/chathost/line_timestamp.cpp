/*
 * Puts a local-time stamp before a log line; the stamp's format ends in a space, so the line is
 * appended to it directly.
 */
#include "chathost/line_timestamp.h"

#include <ctime>

namespace quizzle::chathost {

std::string WithTimestamp(std::chrono::system_clock::time_point when, std::string_view line) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char stamp[32];
  const std::size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
  return std::string(stamp, length).append(line);
}

}  // namespace quizzle::chathost
