#pragma once
// Conversions between the in-memory UTF-16 text and UTF-8 (file names, descriptions, terminal).
#include <string>
#include <string_view>

namespace quizzle::platform {

// Ill-formed input (a lone surrogate, a bad UTF-8 sequence) becomes U+FFFD; never throws.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

}  // namespace quizzle::platform
