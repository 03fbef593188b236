/*
 * Fills a buffer from getrandom, looping over short and interrupted reads; after a failure the
 * buffer may be partly filled.
 */
#include "platform/system_random.h"

#include <sys/random.h>

#include <cerrno>

namespace quizzle::platform {

bool FillFromSystemRandom(void* bytes, std::size_t size) noexcept {
  auto* at = static_cast<char*>(bytes);
  while (size > 0) {
    const ssize_t got = ::getrandom(at, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace quizzle::platform
