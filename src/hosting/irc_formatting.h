#pragma once
// Chat lines come coloured and emboldened with IRC formatting codes; plug-ins of this kind match
// plain text, so a host removes the codes before a plug-in sees a line (unless told to keep them).
#include "platform/irc_formatting.h"

namespace quizzle::hosting {

using platform::StripIrcFormatting;

}  // namespace quizzle::hosting
