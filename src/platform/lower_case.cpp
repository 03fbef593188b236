#include "platform/lower_case.h"

#include <array>
#include <bit>
#include <cstring>

namespace quizzle::platform {

namespace {

// Every code unit below this has its lower-case form in the table; above it, text is left alone.
constexpr char16_t kTableEnd = 0x0530;

using LowerTable = std::array<char16_t, kTableEnd>;

// Capitals from `first` to `last` whose small letter lies `offset` units further on.
constexpr void ShiftRange(LowerTable& table, char16_t first, char16_t last, int offset) {
  for (int c = first; c <= last; ++c) table[c] = static_cast<char16_t>(c + offset);
}

// Alternating capital/small pairs from `first` (a capital) to `last`.
constexpr void PairRange(LowerTable& table, char16_t first, char16_t last) {
  for (int c = first; c < last; c += 2) table[c] = static_cast<char16_t>(c + 1);
}

constexpr LowerTable MakeLowerTable() {
  LowerTable table{};
  for (int c = 0; c < kTableEnd; ++c) table[c] = static_cast<char16_t>(c);
  // Basic Latin and Latin-1 Supplement (the multiplication sign is no letter).
  ShiftRange(table, u'A', u'Z', 0x20);
  ShiftRange(table, 0x00C0, 0x00D6, 0x20);
  ShiftRange(table, 0x00D8, 0x00DE, 0x20);
  // Latin Extended-A: pairs, broken by the dotted capital I, kra and the n preceded by apostrophe.
  PairRange(table, 0x0100, 0x012F);
  table[0x0130] = u'i';
  PairRange(table, 0x0132, 0x0137);
  PairRange(table, 0x0139, 0x0148);
  PairRange(table, 0x014A, 0x0177);
  table[0x0178] = 0x00FF;
  PairRange(table, 0x0179, 0x017E);
  // Greek: accented capitals, then the two runs either side of the unused 0x03A2.
  table[0x0386] = 0x03AC;
  ShiftRange(table, 0x0388, 0x038A, 0x25);
  table[0x038C] = 0x03CC;
  ShiftRange(table, 0x038E, 0x038F, 0x3F);
  ShiftRange(table, 0x0391, 0x03A1, 0x20);
  ShiftRange(table, 0x03A3, 0x03AB, 0x20);
  // Cyrillic: the extra capitals, the basic alphabet, and the paired letters after them.
  ShiftRange(table, 0x0400, 0x040F, 0x50);
  ShiftRange(table, 0x0410, 0x042F, 0x20);
  PairRange(table, 0x0460, 0x0481);
  PairRange(table, 0x048A, 0x04BF);
  table[0x04C0] = 0x04CF;
  PairRange(table, 0x04C1, 0x04CE);
  PairRange(table, 0x04D0, 0x052F);
  return table;
}

constexpr LowerTable kLower = MakeLowerTable();

inline char16_t Lower(char16_t c) noexcept { return c < kTableEnd ? kLower[c] : c; }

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
  if ((word & (LaneOnes * 0xFF80)) == 0) [[likely]] return LowerAsciiLanes(word);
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

// Eight units at a time, as two words multiplied on their own; the chain from step to step is
// only a rotation and an exclusive or, so the multiplications of a question overlap.
inline std::uint64_t Mix(std::uint64_t h, std::uint64_t first, std::uint64_t second) noexcept {
  return std::rotl(h, 27) ^ (first * 0x9E3779B97F4A7C15ULL) ^ (second * 0xC2B2AE3D27D4EB4FULL);
}

}  // namespace

std::uint64_t HashIgnoringCase(std::u16string_view text) noexcept {
  const char16_t* const units = text.data();
  const std::size_t size = text.size();
  std::uint64_t h = size;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) h = Mix(h, LoweredWordAt(units + i), LoweredWordAt(units + i + 4));
  // The last 1 to 7 units without a loop over them: four or more as two words that may overlap;
  // fewer as the first, the middle and the last of them, which between them are all of them.
  const std::size_t rest = size - i;
  if (rest >= 4) {
    h = Mix(h, LoweredWordAt(units + i), LoweredWordAt(units + size - 4));
  } else if (rest != 0) {
    const std::uint64_t word = std::uint64_t{units[i]} | std::uint64_t{units[i + rest / 2]} << 16 |
                               std::uint64_t{units[size - 1]} << 32;
    h = Mix(h, LowerLanes(word), 0);
  }
  // The final avalanche: the index takes its slot from the bits of the high half.
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ULL;
  return h ^ (h >> 33);
}

bool ContainsIgnoringCase(std::u16string_view text, std::u16string_view needle) noexcept {
  if (needle.size() > text.size()) return false;
  for (std::size_t at = 0; at + needle.size() <= text.size(); ++at) {
    if (MatchesAt(text.data() + at, needle)) return true;
  }
  return false;
}

}  // namespace quizzle::platform
