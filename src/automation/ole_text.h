#pragma once
// Automation strings seen as UTF-16 text, the same on every system (OLECHAR is wchar_t on
// Windows, char16_t elsewhere; both are 16 bits).
#include <string_view>

#include "automation/com_runtime.h"

namespace quizzle::automation {

static_assert(sizeof(OLECHAR) == sizeof(char16_t));

inline const OLECHAR* OleText(const char16_t* text) { return reinterpret_cast<const OLECHAR*>(text); }

// A null BSTR is the empty string.
inline std::u16string_view BstrView(BSTR text) {
  if (text == nullptr) return {};
  return {reinterpret_cast<const char16_t*>(text), SysStringLen(text)};
}

// A NUL-terminated name, as GetIDsOfNames receives it (not a counted string).
inline std::u16string_view OleStringView(const OLECHAR* text) {
  if (text == nullptr) return {};
  return std::u16string_view(reinterpret_cast<const char16_t*>(text));
}

// Null only when memory runs out.
inline BSTR AllocBstr(std::u16string_view text) {
  return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
}

}  // namespace quizzle::automation
