#pragma once
// Text helpers for words that are ASCII by definition (registry section names, IRC names, the
// Boolean words of a conversion, settings lines, hex digits): every other character is left as
// it is, whatever the locale says.
#include <string_view>

namespace quizzle::platform {

// A space or a tab: what settings lines and numbers may carry around their text.
constexpr bool IsBlank(char32_t c) noexcept { return c == U' ' || c == U'\t'; }

namespace ascii_detail {

template <class Char>
constexpr Char Lower(Char c) noexcept {
  return c >= Char('A') && c <= Char('Z') ? Char(c - Char('A') + Char('a')) : c;
}

template <class Char>
constexpr bool EqualsIgnoringCase(std::basic_string_view<Char> a, std::basic_string_view<Char> b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

template <class Char>
constexpr std::basic_string_view<Char> TrimBlanks(std::basic_string_view<Char> text) noexcept {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace ascii_detail

// Equal once 'A'..'Z' are folded to 'a'..'z'.
constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
  return ascii_detail::EqualsIgnoringCase(a, b);
}
constexpr bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) noexcept {
  return ascii_detail::EqualsIgnoringCase(a, b);
}

// The text without the spaces and tabs at either end.
constexpr std::string_view TrimBlanks(std::string_view text) noexcept { return ascii_detail::TrimBlanks(text); }
constexpr std::u16string_view TrimBlanks(std::u16string_view text) noexcept { return ascii_detail::TrimBlanks(text); }

// The value of a hex digit of either case, -1 for any other character.
constexpr int HexDigitValue(char32_t c) noexcept {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
  if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
  return -1;
}
// The upper-case hex digit of the low four bits of `value`.
constexpr char HexDigitText(unsigned value) noexcept { return "0123456789ABCDEF"[value & 0xFu]; }

}  // namespace quizzle::platform
