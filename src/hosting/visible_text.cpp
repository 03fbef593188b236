/*
 * The text is first brought to well-formed UTF-8, then copied in one pass that replaces controls
 * by printable ASCII and leaves other bytes as they are. Working on bytes is enough because the
 * two- and three-byte forms sought have fixed lead bytes.
 */
#include "hosting/visible_text.h"

#include <cstdio>

#include "platform/utf16.h"

namespace quizzle::hosting {
namespace {

void AppendCodePoint(std::string& out, unsigned codePoint) {
  char visible[16];
  std::snprintf(visible, sizeof visible, "<U+%04X>", codePoint);
  out += visible;
}

// U+202A-U+202E and U+2066-U+2069 in UTF-8: E2 80 AA-AE, E2 81 A6-A9; 0 for anything else.
unsigned BidiControlAt(const std::string& utf8, std::size_t i) {
  if (i + 2 >= utf8.size() || static_cast<unsigned char>(utf8[i]) != 0xE2) return 0;
  const auto second = static_cast<unsigned char>(utf8[i + 1]), third = static_cast<unsigned char>(utf8[i + 2]);
  // The low six bits of each following byte are joined: E2 80 AE gives 0x2000 | 0 | 0x2E = 0x202E,
  // and E2 81 A6 gives 0x2000 | 0x40 | 0x26 = 0x2066.
  const unsigned codePoint = 0x2000 | ((second & 0x3Fu) << 6) | (third & 0x3Fu);
  const bool bidi = (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
  return (second & 0xC0) == 0x80 && bidi ? codePoint : 0;
}

}  // namespace

std::string VisibleControls(std::string_view text) {
  // A stray byte such as 0x9B is a control sequence on some terminals: it goes first.
  const std::string utf8 = platform::ToUtf8(platform::FromUtf8(text));
  std::string visible;
  visible.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7F) {
      visible += '^';
      // Flipping bit 6 gives the caret letter: ESC 0x1B becomes 0x5B '[', DEL 0x7F becomes 0x3F
      // '?'.
      visible += static_cast<char>(c ^ 0x40);
    } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
      // After the lead byte C2 the second byte equals the code point, so C2 9B is U+009B.
      AppendCodePoint(visible, static_cast<unsigned char>(utf8[++i]));
    } else if (const unsigned bidi = BidiControlAt(utf8, i)) {
      AppendCodePoint(visible, bidi);
      i += 2;
    } else {
      visible += static_cast<char>(c);
    }
  }
  return visible;
}

}  // namespace quizzle::hosting
