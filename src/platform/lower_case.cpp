#include "platform/lower_case.h"

#include <array>
#include <bit>
#include <chrono>
#include <cstring>

#include "platform/system_random.h"

namespace quizzle::platform {

namespace {

// Unicode's simple lower-case mappings of the Basic Multilingual Plane, generated at build time
// from data/unicode/UnicodeData.txt. A unit lowers on its own, so a lowered text keeps its length;
// supplementary characters (surrogate pairs) are left as they are.
struct Mapping {
  char16_t capital;
  char16_t small;
};
constexpr Mapping kMappings[] = {
#include "lower_case_mappings.inc"
};

// Two levels, a few kilobytes: the high byte of a unit picks its block of 256 small forms; only
// the blocks that hold capitals have one, every other unit is its own small form.
constexpr std::size_t kBlockSize = 256;

constexpr std::size_t CountBlocksWithCapitals() {
  std::array<bool, 256> seen{};
  std::size_t count = 0;
  for (const Mapping& m : kMappings) {
    if (!seen[m.capital >> 8]) ++count;
    seen[m.capital >> 8] = true;
  }
  return count;
}

struct LowerTable {
  std::array<std::uint8_t, 256> blockOf{};  // 1 + the index in `blocks`; 0: no capitals there
  std::array<std::array<char16_t, kBlockSize>, CountBlocksWithCapitals()> blocks{};
};

constexpr LowerTable MakeLowerTable() {
  LowerTable table;
  std::size_t used = 0;
  for (const Mapping& m : kMappings) {
    const std::size_t high = m.capital >> 8;
    if (table.blockOf[high] == 0) {
      for (std::size_t low = 0; low < kBlockSize; ++low) {
        table.blocks[used][low] = static_cast<char16_t>(high * kBlockSize + low);
      }
      table.blockOf[high] = static_cast<std::uint8_t>(++used);
    }
    table.blocks[table.blockOf[high] - 1][m.capital & 0xFF] = m.small;
  }
  return table;
}

constexpr LowerTable kLower = MakeLowerTable();

inline char16_t Lower(char16_t c) noexcept {
  const std::uint8_t block = kLower.blockOf[c >> 8];
  return block == 0 ? c : kLower.blocks[block - 1][c & 0xFF];
}

// Units that are already equal skip the table: most of a matching text is in the same case.
bool MatchesAt(const char16_t* text, std::u16string_view needle) noexcept {
  for (std::size_t i = 0; i < needle.size(); ++i) {
    if (text[i] != needle[i] && Lower(text[i]) != Lower(needle[i])) return false;
  }
  return true;
}

}  // namespace

char16_t LowerCase(char16_t c) noexcept { return Lower(c); }

std::u16string LowerCase(std::u16string_view text) {
  std::u16string lowered(text);
  for (char16_t& c : lowered) c = Lower(c);
  return lowered;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) noexcept {
  return a.size() == b.size() && MatchesAt(a.data(), b);
}

bool BeginsWithIgnoringCase(const char16_t* text, std::u16string_view prefix) noexcept {
  return MatchesAt(text, prefix);
}

namespace {

constexpr std::uint64_t LaneOnes = 0x0001000100010001ULL;

// Four ASCII units lower-cased at once: a lane from 'A' to 'Z' gains 0x20. Every lane is below
// 0x80, so the additions never carry into the next lane.
std::uint64_t LowerAsciiLanes(std::uint64_t word) noexcept {
  const std::uint64_t fromA = word + LaneOnes * (0x80 - u'A');      // lane bit 7 set: >= 'A'
  const std::uint64_t pastZ = word + LaneOnes * (0x80 - u'Z' - 1);  // lane bit 7 set: > 'Z'
  return word | (((fromA & ~pastZ) & (LaneOnes * 0x80)) >> 2);
}

// Four units lower-cased at once when they are ASCII, else one by one.
inline std::uint64_t LowerLanes(std::uint64_t word) noexcept {
  if ((word & (LaneOnes * 0xFF80)) == 0) [[likely]]
    return LowerAsciiLanes(word);
  std::uint64_t lowered = 0;
  for (unsigned lane = 0; lane < 64; lane += 16) {
    lowered |= std::uint64_t{Lower(static_cast<char16_t>(word >> lane))} << lane;
  }
  return lowered;
}

inline std::uint64_t LoweredWordAt(const char16_t* units) noexcept {
  std::uint64_t word;
  std::memcpy(&word, units, sizeof word);
  return LowerLanes(word);
}

// Eight units as two lowered words, with one test for ASCII.
struct Block {
  std::uint64_t first, second;
};
inline Block LoweredBlockAt(const char16_t* units) noexcept {
  Block block;
  std::memcpy(&block.first, units, sizeof block.first);
  std::memcpy(&block.second, units + 4, sizeof block.second);
  if (((block.first | block.second) & (LaneOnes * 0xFF80)) == 0) [[likely]] {
    return {LowerAsciiLanes(block.first), LowerAsciiLanes(block.second)};
  }
  return {LowerLanes(block.first), LowerLanes(block.second)};
}

// The 128-bit product of two words, its halves folded together by exclusive or: every bit of
// either word reaches the middle bits of the result.
#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 Product;  // the compilers' own type, which ISO C++ lacks
#endif

inline std::uint64_t MultiplyFold(std::uint64_t a, std::uint64_t b) noexcept {
#ifdef __SIZEOF_INT128__
  const Product product = static_cast<Product>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
#else
  // 32-bit targets: from the four products of the words' halves.
  const std::uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32, bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow;
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFF) + (highLow & 0xFFFFFFFF);
  const std::uint64_t low = (lowLow & 0xFFFFFFFF) | middle << 32;
  const std::uint64_t high = aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
  return low ^ high;
#endif
}

// One step of a lane: a unit block of two words, each first mixed with the key or the lane's
// state, so what goes into the product cannot be chosen without the key.
inline std::uint64_t Step(std::uint64_t state, std::uint64_t first, std::uint64_t second, std::uint64_t key) noexcept {
  return MultiplyFold(first ^ key, second ^ state);
}

// The clocks and an address of this process, for a key when the system gives no random bytes.
std::uint64_t FallbackSeed(std::uint64_t salt) noexcept {
  const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const auto time = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::uint64_t z = ticks ^ std::rotl(time, 32) ^ reinterpret_cast<std::uintptr_t>(&salt) ^ salt;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

HashKey RandomHashKey() noexcept {
  HashKey key;
  if (!FillFromSystemRandom(key.words, sizeof key.words)) {
    for (std::uint64_t i = 0; i < 4; ++i) key.words[i] = FallbackSeed(i * 0x9E3779B97F4A7C15ULL);
  }
  return key;
}

// Eight units a step, the steps dealt in turn to four lanes that depend only on themselves, so
// that their multiplications overlap; the last 1 to 7 units in one more step.
std::uint64_t HashIgnoringCase(std::u16string_view text, const HashKey& key) noexcept {
  const char16_t* const units = text.data();
  const std::size_t size = text.size();
  const std::uint64_t* const k = key.words;
  std::uint64_t lane0 = k[0] ^ size, lane1 = k[1], lane2 = k[2], lane3 = k[3];
  const auto step = [units](std::uint64_t& lane, std::size_t at, std::uint64_t laneKey) {
    const Block block = LoweredBlockAt(units + at);
    lane = Step(lane, block.first, block.second, laneKey);
  };
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    step(lane0, i, k[1]);
    step(lane1, i + 8, k[2]);
    step(lane2, i + 16, k[3]);
    step(lane3, i + 24, k[0]);
  }
  if (i + 8 <= size) step(lane0, i, k[1]), i += 8;
  if (i + 8 <= size) step(lane1, i, k[2]), i += 8;
  if (i + 8 <= size) step(lane2, i, k[3]), i += 8;
  // Four or more units left as two words that may overlap; fewer as the first, the middle and the
  // last of them, which between them are all of them. The length is in the hash already.
  const std::size_t rest = size - i;
  if (rest >= 4) {
    lane3 = Step(lane3, LoweredWordAt(units + i), LoweredWordAt(units + size - 4), k[0]);
  } else if (rest != 0) {
    const std::uint64_t word =
        std::uint64_t{units[i]} | std::uint64_t{units[i + rest / 2]} << 16 | std::uint64_t{units[size - 1]} << 32;
    lane3 = Step(lane3, LowerLanes(word), 0, k[0]);
  }
  return MultiplyFold(lane0 ^ lane2 ^ k[3], lane1 ^ lane3 ^ k[2]);
}

bool ContainsIgnoringCase(std::u16string_view text, std::u16string_view needle) noexcept {
  if (needle.size() > text.size()) return false;
  for (std::size_t at = 0; at + needle.size() <= text.size(); ++at) {
    if (MatchesAt(text.data() + at, needle)) return true;
  }
  return false;
}

}  // namespace quizzle::platform
