#pragma once
// Text from outside (other people's lines, nicks, server messages, plug-ins' addchat) made safe
// to print on a terminal: no byte of it can start an escape sequence, move the cursor, set the
// window title or write the clipboard.
#include <string>
#include <string_view>

namespace quizzle::chathost {

// Control characters become visible: C0 (but tab) and DEL in caret notation ("^[" for ESC,
// "^G", "^?"), C1 as "<U+009B>"; bytes that are not UTF-8 become U+FFFD.
std::string TerminalSafe(std::string_view text);

}  // namespace quizzle::chathost
