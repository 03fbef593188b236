#include "chathost/terminal_text.h"

#include <cstdio>

#include "platform/utf16.h"

namespace quizzle::chathost {

std::string TerminalSafe(std::string_view text) {
  // A stray byte such as 0x9B is a control sequence on some terminals: it goes first.
  const std::string utf8 = platform::ToUtf8(platform::FromUtf8(text));
  std::string safe;
  safe.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7F) {
      safe += '^';
      safe += static_cast<char>(c ^ 0x40);
    } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
      char visible[16];
      std::snprintf(visible, sizeof visible, "<U+%04X>", static_cast<unsigned char>(utf8[++i]));
      safe += visible;
    } else {
      safe += static_cast<char>(c);
    }
  }
  return safe;
}

}  // namespace quizzle::chathost
