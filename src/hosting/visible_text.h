#pragma once
// Text from others (their lines, nicks, topics, and what plug-ins made of them) made safe to show
// on a terminal or in an IRC client: no character of it can start an escape sequence, move the
// cursor, set a window title, write the clipboard or turn the rest of a line around.
#include <string>
#include <string_view>

namespace quizzle::hosting {

// Control characters become visible: C0 (but tab) and DEL in caret notation ("^[" for ESC,
// "^G", "^?"); C1 and the bidirectional embeddings, overrides and isolates (U+202A-U+202E,
// U+2066-U+2069) as "<U+009B>", "<U+202E>"; bytes that are not UTF-8 become U+FFFD.
std::string VisibleControls(std::string_view text);

}  // namespace quizzle::hosting
