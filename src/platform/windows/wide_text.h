#pragma once
// The system's wide strings are UTF-16 like ours; only the character type differs.
#include <string>
#include <string_view>

namespace quizzle::platform {

inline std::wstring Wide(std::u16string_view text) { return {text.begin(), text.end()}; }
inline std::u16string Utf16(std::wstring_view text) { return {text.begin(), text.end()}; }

}  // namespace quizzle::platform
