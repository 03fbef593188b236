#include "platform/large_memory.h"

#include <sys/mman.h>

namespace quizzle::platform {

void* AllocateLarge(std::size_t bytes) {
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  ::madvise(block, bytes, MADV_HUGEPAGE);  // a hint: without huge pages the block still works
#endif
  return block;
}

void FreeLarge(void* block, std::size_t bytes) noexcept { ::munmap(block, bytes); }

}  // namespace quizzle::platform
