/*
 * Converts identifiers between the struct and the 38-character braced text. Reading checks
 * punctuation and gathers digits in one pass, then assembles the fields; writing emits the same
 * fields in the same order, so text written here can be read back.
 */
#include "automation/mirror/guid.h"

#include <array>

#include "platform/ascii_text.h"

namespace {

// "{" 8 "-" 4 "-" 4 "-" 4 "-" 12 "}": the hex digit positions in order of significance.
constexpr int kTextLength = 38;
// Counted from the opening brace at 0: digits fill 1 to 8, the first dash is 9, and the closing
// brace is 37.
constexpr std::array<int, 4> kDashPositions = {9, 14, 19, 24};

bool IsDashPosition(int i) {
  for (int p : kDashPositions)
    if (p == i) return true;
  return false;
}

}  // namespace

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid) {
  if (clsid == nullptr) return E_INVALIDARG;
  if (text == nullptr) return CO_E_CLASSSTRING;
  // Collect the 32 digits while checking the punctuation around them.
  std::array<std::uint8_t, 32> digits{};
  int digitCount = 0;
  for (int i = 0; i < kTextLength; ++i) {
    const OLECHAR c = text[i];
    // Stops at an early NUL, so shorter text is not read beyond its end.
    if (c == 0) return CO_E_CLASSSTRING;
    if (i == 0) {
      if (c != u'{') return CO_E_CLASSSTRING;
    } else if (i == kTextLength - 1) {
      if (c != u'}') return CO_E_CLASSSTRING;
    } else if (IsDashPosition(i)) {
      if (c != u'-') return CO_E_CLASSSTRING;
    } else {
      const int value = quizzle::platform::HexDigitValue(c);
      if (value < 0) return CO_E_CLASSSTRING;
      digits[digitCount++] = static_cast<std::uint8_t>(value);
    }
  }
  // Anything after the closing brace is refused, even a space. `clsid` is still untouched at this
  // point.
  if (text[kTextLength] != 0) return CO_E_CLASSSTRING;

  // Joins digits with the most significant first: 0, 0, C, 0 give 0xC0.
  auto number = [&](int first, int count) {
    std::uint32_t n = 0;
    for (int i = first; i < first + count; ++i) n = n << 4 | digits[i];
    return n;
  };
  GUID guid{};
  guid.Data1 = number(0, 8);
  guid.Data2 = static_cast<std::uint16_t>(number(8, 4));
  guid.Data3 = static_cast<std::uint16_t>(number(12, 4));
  for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<std::uint8_t>(number(16 + 2 * i, 2));
  *clsid = guid;
  return S_OK;
}

int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int capacity) {
  if (buffer == nullptr || capacity < kTextLength + 1) return 0;
  int at = 0;
  // For 0x1A2B in 4 digits the shifts 12, 8, 4, 0 pass 0x1, 0x1A, 0x1A2 and 0x1A2B, so this relies
  // on HexDigitText using just the low four bits.
  auto put = [&](std::uint32_t value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
      buffer[at++] = static_cast<char16_t>(quizzle::platform::HexDigitText(value >> shift));
  };
  buffer[at++] = u'{';
  put(guid.Data1, 8);
  buffer[at++] = u'-';
  put(guid.Data2, 4);
  buffer[at++] = u'-';
  put(guid.Data3, 4);
  buffer[at++] = u'-';
  put(guid.Data4[0], 2);
  put(guid.Data4[1], 2);
  buffer[at++] = u'-';
  for (int i = 2; i < 8; ++i) put(guid.Data4[i], 2);
  buffer[at++] = u'}';
  buffer[at++] = 0;
  return at;
}
