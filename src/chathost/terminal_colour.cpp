#include "chathost/terminal_colour.h"

#include <string_view>

namespace quizzle::chathost {

std::string ForegroundEscape(std::int32_t bbggrr) {
  const auto channel = [bbggrr](int shift) {
    return std::to_string((static_cast<std::uint32_t>(bbggrr) >> shift) & 0xFF);
  };
  return "\x1b[38;2;" + channel(0) + ";" + channel(8) + ";" + channel(16) + "m";
}

bool UnderstandsEscapes(const char* terminalType) {
  // A terminal of no known type, or one that says it is dumb, shows escapes as text.
  return terminalType != nullptr && terminalType[0] != '\0' && std::string_view(terminalType) != "dumb";
}

bool UseColour(ColourChoice choice, bool outputIsTerminal, const char* noColourVariable, const char* terminalType) {
  switch (choice) {
    case ColourChoice::Always: return true;
    case ColourChoice::Never: return false;
    case ColourChoice::Auto: break;
  }
  const bool noColour = noColourVariable != nullptr && noColourVariable[0] != '\0';
  return outputIsTerminal && UnderstandsEscapes(terminalType) && !noColour;
}

}  // namespace quizzle::chathost
