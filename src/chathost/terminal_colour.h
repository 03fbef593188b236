#pragma once
// 24-bit terminal colour for chat-window colours (0x00BBGGRR), and whether to use it at all.
#include <cstdint>
#include <string>

#include "chathost/host_options.h"

namespace quizzle::chathost {

// The escape sequence that sets the foreground colour; "\x1b[0m" resets it.
std::string ForegroundEscape(std::int32_t bbggrr);
inline constexpr char ResetEscape[] = "\x1b[0m";

// Whether a terminal of type `terminalType` ($TERM) takes escape sequences: not when it is unset,
// empty or "dumb".
bool UnderstandsEscapes(const char* terminalType);

// Always and never are the user's word; auto colours a terminal unless NO_COLOR is set (to anything
// but the empty text) or TERM is unset, empty or "dumb".
bool UseColour(ColourChoice choice, bool outputIsTerminal, const char* noColourVariable, const char* terminalType);

}  // namespace quizzle::chathost
