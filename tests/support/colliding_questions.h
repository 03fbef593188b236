#pragma once
// Questions a player could craft against the answer index's former hash, which had no key: 2^18
// lower-case ASCII questions of 144 units that all share one 64-bit hash. That hash took eight
// units a step and joined the steps by rotation and exclusive or, so two 8-unit blocks of equal
// contribution make every sequence of 18 of them collide; such a pair turns up among blocks that
// differ only in their fourth and eighth unit, whose contributions differ only in the top 16 bits.
// Tests, benchmarks and fuzz targets use them to show that chosen questions no longer slow
// the index.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/lower_case.h"

namespace quizzle::testing {

// The former hash as it was, lower-casing included, so that benchmarks can weigh the keyed one
// against it.
inline std::uint64_t UnkeyedHash(std::u16string_view text) {
  constexpr std::uint64_t LaneOnes = 0x0001000100010001ULL;
  const auto lower = [](std::uint64_t word) {
    if ((word & (LaneOnes * 0xFF80)) == 0) {
      const std::uint64_t fromA = word + LaneOnes * (0x80 - u'A');
      const std::uint64_t pastZ = word + LaneOnes * (0x80 - u'Z' - 1);
      return word | (((fromA & ~pastZ) & (LaneOnes * 0x80)) >> 2);
    }
    std::uint64_t lowered = 0;
    for (unsigned lane = 0; lane < 64; lane += 16) {
      lowered |= std::uint64_t{platform::LowerCase(static_cast<char16_t>(word >> lane))} << lane;
    }
    return lowered;
  };
  const auto wordAt = [&](std::size_t at) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    return lower(word);
  };
  const auto mix = [](std::uint64_t h, std::uint64_t first, std::uint64_t second) {
    return std::rotl(h, 27) ^ (first * 0x9E3779B97F4A7C15ULL) ^ (second * 0xC2B2AE3D27D4EB4FULL);
  };
  const std::size_t size = text.size();
  std::uint64_t h = size;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) h = mix(h, wordAt(i), wordAt(i + 4));
  const std::size_t rest = size - i;
  if (rest >= 4) {
    h = mix(h, wordAt(i), wordAt(size - 4));
  } else if (rest != 0) {
    h = mix(
        h,
        lower(std::uint64_t{text[i]} | std::uint64_t{text[i + rest / 2]} << 16 | std::uint64_t{text[size - 1]} << 32),
        0);
  }
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ULL;
  return h ^ (h >> 33);
}

class CollidingQuestions {
 public:
  static constexpr std::size_t Count = std::size_t{1} << 18;
  static constexpr std::size_t Length = 144;

  CollidingQuestions() {
    static constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    // A block's contribution to the former hash, of which only the top 16 bits vary here.
    const auto contribution = [](const std::u16string& block) {
      std::uint64_t first, second;
      std::memcpy(&first, block.data(), sizeof first);
      std::memcpy(&second, block.data() + 4, sizeof second);
      return (first * 0x9E3779B97F4A7C15ULL) ^ (second * 0xC2B2AE3D27D4EB4FULL);
    };
    for (char base = 'a'; base <= 'z'; ++base) {
      std::map<std::uint64_t, std::u16string> seen;
      for (const char fourth : Letters) {
        for (const char eighth : Letters) {
          std::u16string block(8, static_cast<char16_t>(base));
          block[3] = static_cast<char16_t>(fourth);
          block[7] = static_cast<char16_t>(eighth);
          const auto [at, added] = seen.try_emplace(contribution(block), block);
          if (added) continue;
          blocks_ = {at->second, block};
          return;
        }
      }
    }
    throw std::logic_error("no pair of blocks collides");
  }

  // The crafted question number `n` (below Count): bit j of n chooses block j.
  std::u16string Question(std::size_t n) const {
    std::u16string question;
    question.reserve(Length);
    for (std::size_t j = 0; j < Length / 8; ++j) question += (n >> j & 1) ? blocks_.second : blocks_.first;
    return question;
  }

 private:
  std::pair<std::u16string, std::u16string> blocks_;
};

}  // namespace quizzle::testing
