#pragma once
// Cutting a trivia bot's line apart around the fixed words of its dialect, besides
// platform::SplitAtFirst: exact searches.
#include <optional>
#include <string_view>

namespace quizzle::dialect_text {

// The text before the last `marker`, or nothing when it holds none.
inline std::optional<std::u16string_view> BeforeLast(std::u16string_view text, std::u16string_view marker) noexcept {
  const std::size_t at = text.rfind(marker);
  if (at == std::u16string_view::npos) return std::nullopt;
  return text.substr(0, at);
}

// Whether `text` is one or more ASCII digits.
inline bool IsNumber(std::u16string_view text) noexcept {
  if (text.empty()) return false;
  for (const char16_t c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace quizzle::dialect_text
