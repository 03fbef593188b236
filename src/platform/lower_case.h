#pragma once
// Lower-casing, one UTF-16 code unit at a time, so a lowered text keeps its length and a
// case-insensitive comparison can run in place.
#include <cstdint>
#include <string>
#include <string_view>

namespace quizzle::platform {

char16_t LowerCase(char16_t c) noexcept;
std::u16string LowerCase(std::u16string_view text);
// True when both texts are equal after lower-casing them (same length, unit by unit).
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) noexcept;
// True when the units at `text` begin with `prefix`, both lower-cased; `text` is read up to the
// first unit that differs only, so it may be shorter than `prefix` when it differs before its end.
bool BeginsWithIgnoringCase(const char16_t* text, std::u16string_view prefix) noexcept;
// The secret that HashIgnoringCase is keyed with. Anyone who knows it can choose many texts of one
// hash, which would turn the answer index's lookups into scans; without it they cannot.
struct HashKey {
  std::uint64_t words[4];
};
// A key from the system's random source (should that fail, from the clocks and the process's
// addresses: no worse than a fixed key).
HashKey RandomHashKey() noexcept;
// A keyed hash of the lower-cased text: texts equal ignoring case hash alike. For the answer index.
std::uint64_t HashIgnoringCase(std::u16string_view text, const HashKey& key) noexcept;
// Whether `text` contains `needle`, both lower-cased first.
bool ContainsIgnoringCase(std::u16string_view text, std::u16string_view needle) noexcept;

}  // namespace quizzle::platform
