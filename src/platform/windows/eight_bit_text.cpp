// Answer files written by Windows programs are in the system's 8-bit code page.
#include "platform/eight_bit_text.h"

#include <windows.h>

namespace quizzle::platform {
namespace {

// How many of `bytes` form whole characters: a lead byte of a double-byte code page at the very
// end waits for its second byte.
std::size_t WholeCharacters(std::string_view bytes) {
  CPINFO info{};
  if (!GetCPInfo(CP_ACP, &info) || info.MaxCharSize == 1) return bytes.size();
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t length = IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(bytes[i])) ? 2 : 1;
    if (i + length > bytes.size()) break;
    i += length;
  }
  return i;
}

}  // namespace

std::size_t Decode8Bit(std::string_view bytes, bool atEnd, std::u16string& out) {
  const std::size_t used = atEnd ? bytes.size() : WholeCharacters(bytes);
  if (used == 0) return 0;
  const int size = static_cast<int>(used);
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(length));
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, reinterpret_cast<wchar_t*>(out.data() + start), length);
  return used;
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
