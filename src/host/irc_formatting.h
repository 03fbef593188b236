#pragma once
// Trivia bots colour and embolden their lines with IRC formatting codes; the recognisers match
// plain text, so the host removes the codes before a plug-in sees a line.
#include <string>
#include <string_view>

namespace quizzle::chathost {

// Removes bold, italics, underline, strike-through, monospace, reverse and reset codes, colour
// codes "\x03" with up to two digits (and ",NN" for the background), and hex colour codes "\x04"
// with up to six hex digits (and ",RRGGBB"). A comma not followed by a digit stays in the text.
std::string StripIrcFormatting(std::string_view text);

}  // namespace quizzle::chathost
