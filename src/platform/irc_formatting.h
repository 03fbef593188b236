#pragma once
// Chat lines come coloured and emboldened with IRC formatting codes. Plug-ins of this kind match
// plain text, so a host removes the codes before a plug-in sees a line (unless told to keep
// them), and the trivia bots' dialects remove them again in case it kept them.
#include <string>
#include <string_view>

namespace quizzle::platform {

// Removes bold, italics, underline, strike-through, monospace, reverse and reset codes, colour
// codes "\x03" with up to two digits (and ",NN" for the background), and hex colour codes "\x04"
// with up to six hex digits (and ",RRGGBB"). A comma not followed by a digit stays in the text.
// The codes are ASCII, so UTF-8 and UTF-16 text are stripped alike.
std::string StripIrcFormatting(std::string_view text);
std::u16string StripIrcFormatting(std::u16string_view text);

}  // namespace quizzle::platform
