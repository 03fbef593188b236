/*
 * Trims and tests chat lines as views into the caller's text, which must outlive any view handed
 * back here.
 */
#include "trivia/recognise/line_cuts.h"

#include "platform/lower_case.h"

namespace quizzle {

std::u16string_view FromSecondCharacter(std::u16string_view text) noexcept {
  return text.empty() ? text : text.substr(1);
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view marker) noexcept {
  return platform::EqualsIgnoringCase(text.substr(0, marker.size()), marker);
}

}  // namespace quizzle
