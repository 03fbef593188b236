#include <windows.h>
// RtlGenRandom, the system's own source, from advapi32 (which the plug-in imports already);
// ntsecapi.h needs the types of windows.h first.
#include <ntsecapi.h>

#include <climits>

#include "platform/system_random.h"

namespace quizzle::platform {

bool FillFromSystemRandom(void* bytes, std::size_t size) noexcept {
  auto* at = static_cast<unsigned char*>(bytes);
  while (size > 0) {
    const ULONG part = size > ULONG_MAX ? ULONG_MAX : static_cast<ULONG>(size);
    if (!RtlGenRandom(at, part)) return false;
    at += part;
    size -= part;
  }
  return true;
}

}  // namespace quizzle::platform
