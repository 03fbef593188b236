#pragma once
// The fast path of the 8-bit and UTF-8 decoders: answer files are mostly ASCII, which both
// decode by widening each byte.
#include <cstddef>
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quizzle::platform {

constexpr std::size_t AsciiBlockBytes = 16;

// Widens the 16-byte blocks of `bytes` that come before the first block holding a byte of 0x80
// or more; returns how many bytes it widened into `target`. A short rest after the blocks is
// widened too when the last 16 bytes are ASCII, as one block that overlaps the one before. The
// local copy of each block lets the compiler vectorise the loops, as it cannot alias the target.
inline std::size_t WidenAsciiBlocks(std::string_view bytes, char16_t* target) noexcept {
  constexpr std::size_t Block = AsciiBlockBytes;
  std::size_t done = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  for (; done + Block <= bytes.size(); done += Block) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + done));
    if (_mm_movemask_epi8(block) != 0) return done;  // a byte with its high bit set
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + done), _mm_unpacklo_epi8(block, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + done + Block / 2), _mm_unpackhi_epi8(block, zero));
  }
  if (done < bytes.size() && bytes.size() >= Block) {
    const std::size_t last = bytes.size() - Block;
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + last));
    if (_mm_movemask_epi8(block) != 0) return done;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + last), _mm_unpacklo_epi8(block, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + last + Block / 2), _mm_unpackhi_epi8(block, zero));
    return bytes.size();
  }
#else
  for (; done + Block <= bytes.size(); done += Block) {
    unsigned char block[Block];
    std::memcpy(block, bytes.data() + done, Block);
    unsigned char high = 0;
    for (unsigned char b : block) high |= b;
    if (high >= 0x80) break;
    for (std::size_t k = 0; k < Block; ++k) target[done + k] = block[k];
  }
#endif
  return done;
}

}  // namespace quizzle::platform
