#include "trivia/recognise/line_cuts.h"

#include <cstddef>

#include "platform/lower_case.h"

namespace quizzle {

FirstSplit SplitAtFirst(std::u16string_view text, std::u16string_view delimiter) noexcept {
  const std::size_t at = text.find(delimiter);
  if (at == std::u16string_view::npos) return {text, std::nullopt};
  return {text.substr(0, at), text.substr(at + delimiter.size())};
}

std::u16string_view FromSecondCharacter(std::u16string_view text) noexcept {
  return text.empty() ? text : text.substr(1);
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view marker) noexcept {
  return platform::EqualsIgnoringCase(text.substr(0, marker.size()), marker);
}

}  // namespace quizzle
