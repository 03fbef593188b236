#include "platform/thread_parts.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace quizzle::platform {

std::size_t PartsFor(std::size_t count) noexcept {
  constexpr std::size_t LeastPerPart = std::size_t{1} << 16;
  const std::size_t processors = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  return std::clamp<std::size_t>(count / LeastPerPart, 1, processors);
}

void RunParts(std::size_t parts, const std::function<void(std::size_t part)>& work) noexcept {
  std::vector<std::thread> helpers;
  std::size_t started = 1;  // parts from here on run on this thread
  try {
    helpers.reserve(parts > 0 ? parts - 1 : 0);
    for (; started < parts; ++started) helpers.emplace_back(work, started);
  } catch (...) {
    // Out of threads or memory: the rest is done here.
  }
  if (parts > 0) work(0);
  for (std::size_t part = started; part < parts; ++part) work(part);
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace quizzle::platform
