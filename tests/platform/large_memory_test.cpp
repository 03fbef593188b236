#include "platform/large_memory.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quizzle::platform {
namespace {

// Past 2 MB an array moves from the heap to a block of its own: its values must move along.
TEST(LargeArray, KeepsItsValuesAsItGrowsPastTheLargeBlockSize) {
  constexpr std::uint32_t Count = 1'500'000;  // 6 MB
  LargeArray<std::uint32_t> values;
  for (std::uint32_t i = 0; i < Count; ++i) values.Append(i * 7);
  ASSERT_EQ(values.size(), Count);
  EXPECT_GE(values.capacity(), values.size());
  const LargeArray<std::uint32_t> copy = values;
  for (std::uint32_t i = 0; i < Count; i += 9973) {
    ASSERT_EQ(values[i], i * 7) << "at " << i;
    ASSERT_EQ(copy[i], i * 7) << "copy at " << i;
  }
  values.Release();
  EXPECT_EQ(values.size(), 0u);
  EXPECT_EQ(values.capacity(), 0u);
}

TEST(LargeArray, AssignZerosGivesZerosSmallAndLarge) {
  for (const std::size_t count : {std::size_t{100}, std::size_t{1} << 20}) {
    LargeArray<std::uint64_t> words;
    words.Append(~std::uint64_t{0});
    words.AssignZeros(count);
    ASSERT_EQ(words.size(), count);
    std::size_t nonZero = 0;
    for (std::size_t i = 0; i < count; ++i) nonZero += words[i] != 0;
    EXPECT_EQ(nonZero, 0u) << "of " << count << " words";
  }
}

}  // namespace
}  // namespace quizzle::platform
