/*
 * Takes the user's decimal separator from the Windows locale settings.
 */
#include <windows.h>

#include "platform/number_text.h"

namespace quizzle::platform {

char16_t DecimalSeparator() {
  wchar_t separator[8] = {};
  // The count includes the terminator: 1 is an empty separator, 0 a failure.
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1) return u'.';
  return static_cast<char16_t>(separator[0]);
}

}  // namespace quizzle::platform
