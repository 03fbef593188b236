/*
 * Removes IRC formatting from a line in one pass and leaves the other bytes as they are.
 * StripIrcFormatting drops toggle codes singly, and hands colour codes to SkipColourArguments,
 * which uses RunLength to find how many digits belong to the code.
 */
#include "hosting/irc_formatting.h"

#include <cctype>
#include <cstddef>

namespace quizzle::hosting {
namespace {

constexpr std::string_view ToggleCodes = "\x02\x0f\x11\x16\x1d\x1e\x1f";
constexpr char Colour = '\x03';
constexpr char HexColour = '\x04';

// Length of the run of up to `most` characters at `at` that satisfy `accept`.
template <typename Accept>
std::size_t RunLength(std::string_view text, std::size_t at, std::size_t most, Accept accept) {
  std::size_t n = 0;
  while (n < most && at + n < text.size() && accept(static_cast<unsigned char>(text[at + n]))) ++n;
  return n;
}

// Skips a colour code's "FG[,BG]" that starts at `at`; returns the index after it.
template <typename Accept>
std::size_t SkipColourArguments(std::string_view text, std::size_t at, std::size_t digits, Accept accept) {
  const std::size_t foreground = RunLength(text, at, digits, accept);
  // A colour code without digits stands alone, so a comma right after it is text and stays.
  if (foreground == 0) return at;
  at += foreground;
  if (at < text.size() && text[at] == ',') {
    // The comma belongs to the code only when a background digit follows. After \x03, the text
    // 4,5hi leaves hi, but 4,hi leaves ,hi and 123 leaves 3, since at most two digits are taken.
    const std::size_t background = RunLength(text, at + 1, digits, accept);
    if (background > 0) at += 1 + background;
  }
  return at;
}

}  // namespace

std::string StripIrcFormatting(std::string_view text) {
  const auto decimal = [](unsigned char c) { return std::isdigit(c) != 0; };
  const auto hex = [](unsigned char c) { return std::isxdigit(c) != 0; };
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == Colour) {
      i = SkipColourArguments(text, i + 1, 2, decimal);
    } else if (c == HexColour) {
      i = SkipColourArguments(text, i + 1, 6, hex);
    } else {
      if (ToggleCodes.find(c) == std::string_view::npos) plain.push_back(c);
      ++i;
    }
  }
  return plain;
}

}  // namespace quizzle::hosting
