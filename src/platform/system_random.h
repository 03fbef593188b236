#pragma once
// Random bytes from the operating system's own source, for secrets such as a hash key that no
// one outside the process may guess.
#include <cstddef>

namespace quizzle::platform {

// Fills `size` bytes at `bytes`; false when the system's source gave none (the bytes are then
// unspecified).
bool FillFromSystemRandom(void* bytes, std::size_t size) noexcept;

}  // namespace quizzle::platform
