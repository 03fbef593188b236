/*
 * Copies a chat line without its IRC formatting codes, one template serving both UTF-8 and UTF-16.
 * Strip walks the text once: a toggle code is dropped alone, while a colour code moves the index
 * past its arguments, which RunLength measures.
 */
#include "platform/irc_formatting.h"

#include <cstddef>

#include "platform/ascii_text.h"

namespace quizzle::platform {
namespace {

constexpr std::u16string_view ToggleCodes = u"\x02\x0f\x11\x16\x1d\x1e\x1f";
constexpr char16_t Colour = u'\x03';
constexpr char16_t HexColour = u'\x04';

constexpr bool IsDecimalDigit(char32_t c) noexcept { return c >= U'0' && c <= U'9'; }
constexpr bool IsHexDigit(char32_t c) noexcept { return HexDigitValue(c) >= 0; }

// Length of the run of up to `most` characters at `at` that satisfy `accept`.
template <class Char, typename Accept>
std::size_t RunLength(std::basic_string_view<Char> text, std::size_t at, std::size_t most, Accept accept) {
  std::size_t n = 0;
  while (n < most && at + n < text.size() && accept(static_cast<char32_t>(text[at + n]))) ++n;
  return n;
}

// Skips a colour code's "FG[,BG]" that starts at `at`; returns the index after it.
template <class Char, typename Accept>
std::size_t SkipColourArguments(std::basic_string_view<Char> text, std::size_t at, std::size_t digits, Accept accept) {
  const std::size_t foreground = RunLength(text, at, digits, accept);
  // Without a foreground a comma is plain text: "\x03" followed by ",5" leaves ",5".
  if (foreground == 0) return at;
  at += foreground;
  if (at < text.size() && text[at] == Char(',')) {
    // The comma goes only together with a background: after "\x03", "4,12x" leaves "x" but "4,x"
    // leaves ",x".
    const std::size_t background = RunLength(text, at + 1, digits, accept);
    if (background > 0) at += 1 + background;
  }
  return at;
}

template <class Char>
std::basic_string<Char> Strip(std::basic_string_view<Char> text) {
  std::basic_string<Char> plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Going through the unsigned type keeps byte 0xC3 as 0x00C3 where char is signed, instead of
    // 0xFFC3.
    const auto c = static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(text[i]));
    if (c == Colour) {
      // At most two digits belong to the code, so "\x03" followed by "123" leaves "3".
      i = SkipColourArguments(text, i + 1, 2, IsDecimalDigit);
    } else if (c == HexColour) {
      i = SkipColourArguments(text, i + 1, 6, IsHexDigit);
    } else {
      if (ToggleCodes.find(c) == std::u16string_view::npos) plain.push_back(text[i]);
      ++i;
    }
  }
  return plain;
}

}  // namespace

std::string StripIrcFormatting(std::string_view text) { return Strip(text); }
std::u16string StripIrcFormatting(std::u16string_view text) { return Strip(text); }

}  // namespace quizzle::platform
