#pragma once
// The 8-bit encoding of text files that do not begin with the UTF-8 mark: Windows-1252, except
// on Windows, where such files are in the system's own 8-bit code page.
#include <cstddef>
#include <string>
#include <string_view>

namespace quizzle::platform {

// Appends the decoded `bytes` to `out` and returns how many bytes it used: unless `atEnd`, a
// character split at the end of `bytes` (the first byte of a double-byte pair) is left for the
// next call.
std::size_t Decode8Bit(std::string_view bytes, bool atEnd, std::u16string& out);
// Characters the encoding cannot hold become '?'.
std::string Encode8Bit(std::u16string_view text);

}  // namespace quizzle::platform
