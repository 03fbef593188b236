#pragma once
// A plug-in's chat line (addchat) as the user's IRC client shows it: the colour, 0x00BBGGRR, as
// the nearest of the sixteen standard IRC colours.
#include <cstdint>
#include <string>
#include <string_view>

namespace quizzle::bouncer {

// The standard colour number (0 white ... 15 light grey) nearest to `bbggrr`.
int NearestIrcColour(std::int32_t bbggrr);

// `text` in that colour ("\x03NN" ... "\x0f"), or unchanged when colours are off.
std::string ColouredChatLine(std::int32_t bbggrr, std::string_view text, bool colours);

}  // namespace quizzle::bouncer
