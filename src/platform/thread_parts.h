#pragma once
// Splitting a large job over a few threads for the time of one call: loading a file of a
// million answers hashes and places a million questions.
#include <cstddef>
#include <functional>

namespace quizzle::platform {

// How many parts a job of `count` items is worth: one per 65,536 items, at least one, and no
// more than sixteen or the processors there are.
std::size_t PartsFor(std::size_t count) noexcept;

// Runs work(part) for each part in [0, parts), part 0 on this thread and each other part on a
// thread of its own, and returns when all have ended. A part no thread can be started for runs
// on this thread. `work` must not throw.
void RunParts(std::size_t parts, const std::function<void(std::size_t part)>& work) noexcept;

}  // namespace quizzle::platform
