// Large pages need a privilege that users rarely hold: plain committed pages.
#include "platform/large_memory.h"

#include <windows.h>

namespace quizzle::platform {

void* AllocateLarge(std::size_t bytes) {
  void* block = ::VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void FreeLarge(void* block, std::size_t) noexcept { ::VirtualFree(block, 0, MEM_RELEASE); }

}  // namespace quizzle::platform
