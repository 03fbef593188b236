#pragma once
// The one UTF-8 codec: conversions between the in-memory UTF-16 text and UTF-8 (answer files,
// file names, descriptions, terminal). Never throws.
#include <string>
#include <string_view>

namespace quizzle::platform {

constexpr bool IsHighSurrogate(char32_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }
// Whether the text holds half of a character: a surrogate that is not part of a pair.
bool HoldsLoneSurrogate(std::u16string_view text) noexcept;

// A lone surrogate becomes `unpaired`: U+FFFD unless the caller needs another mark.
std::string ToUtf8(std::u16string_view text, char32_t unpaired = 0xFFFD);
// Ill-formed UTF-8 becomes one U+FFFD for each maximal subpart (the Unicode practice): a byte
// that can start no sequence, or the longest start of a sequence that is then broken off.
std::u16string FromUtf8(std::string_view bytes);
// Writes the text at `target`, which has room for bytes.size() units; returns the units written.
std::size_t FromUtf8(std::string_view bytes, char16_t* target) noexcept;

}  // namespace quizzle::platform
