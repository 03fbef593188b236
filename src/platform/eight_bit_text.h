#pragma once
// The 8-bit encoding of text files that do not begin with the UTF-8 mark: Windows-1252, except
// on Windows, where such files are in the system's own 8-bit code page.
#include <string>
#include <string_view>

namespace quizzle::platform {

// Writes the decoded `bytes`, whole characters, at `target`, which has room for bytes.size()
// units; returns the units written. The reader splits a file only at ASCII separators, which no
// double-byte code page uses as the second byte of a pair.
std::size_t Decode8Bit(std::string_view bytes, char16_t* target);
// Characters the encoding cannot hold become '?'.
std::string Encode8Bit(std::u16string_view text);

}  // namespace quizzle::platform
