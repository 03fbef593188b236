/*
 * Maps encoding names to a fallback and turns server bytes into UTF-8. Well-formed input is
 * recognised by a round trip through UTF-16 that gives back the same bytes.
 */
#include "chathost/incoming_text.h"

#include "platform/text_file.h"
#include "platform/utf16.h"

namespace quizzle::chathost {

std::optional<FallbackEncoding> ParseFallbackEncoding(std::string_view name) {
  if (name == "windows-1252") return FallbackEncoding::Windows1252;
  if (name == "iso-8859-1" || name == "latin1") return FallbackEncoding::Latin1;
  if (name == "none") return FallbackEncoding::None;
  return std::nullopt;
}

// For the bytes `caf` E9, the round trip yields `caf` EF BF BD, which differs, so Windows-1252 or
// Latin-1 rereads the line and gives `caf` C3 A9.
std::string DecodeIncomingLine(std::string_view bytes, FallbackEncoding fallback) {
  std::u16string text = platform::FromUtf8(bytes);
  std::string utf8 = platform::ToUtf8(text);
  // Decoding changes nothing but ill-formed sequences, which it replaces.
  if (utf8 == bytes || fallback == FallbackEncoding::None) return utf8;
  text.clear();
  if (fallback == FallbackEncoding::Windows1252) {
    text.resize(bytes.size());
    text.resize(platform::DecodeWindows1252(bytes, text.data()));
  } else {
    // The cast keeps E9 as U+00E9; a signed char would widen to U+FFE9.
    for (const char byte : bytes) text.push_back(static_cast<unsigned char>(byte));
  }
  return platform::ToUtf8(text);
}

}  // namespace quizzle::chathost
