#pragma once
// Text from the server as UTF-8. IRC carries bytes; most clients send UTF-8, but some still send
// an 8-bit encoding, and a line that is not UTF-8 is read in the fallback encoding instead of
// being turned into replacement characters.
#include <optional>
#include <string>
#include <string_view>

namespace quizzle::chathost {

enum class FallbackEncoding {
  Windows1252,
  Latin1,
  None,  // bytes that are not UTF-8 become U+FFFD
};

// "windows-1252", "iso-8859-1" (or "latin1"), "none"; nothing for another name.
std::optional<FallbackEncoding> ParseFallbackEncoding(std::string_view name);

// One server line: unchanged when it is well-formed UTF-8, otherwise decoded whole as `fallback`.
std::string DecodeIncomingLine(std::string_view bytes, FallbackEncoding fallback);

}  // namespace quizzle::chathost
