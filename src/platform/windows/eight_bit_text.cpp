// Answer files written by Windows programs are in the system's 8-bit code page.
#include "platform/eight_bit_text.h"

#include <windows.h>

namespace quizzle::platform {

std::size_t Decode8Bit(std::string_view bytes, char16_t* target) {
  if (bytes.empty()) return 0;
  const int size = static_cast<int>(bytes.size());
  return static_cast<std::size_t>(
      MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(target), size));
}

std::string Encode8Bit(std::u16string_view text) {
  if (text.empty()) return {};
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int size = static_cast<int>(text.size());
  // No best-fit mapping: a character the code page lacks becomes '?', not a look-alike.
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, size, nullptr, 0, "?", nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, size, out.data(), length, "?", nullptr);
  return out;
}

}  // namespace quizzle::platform
