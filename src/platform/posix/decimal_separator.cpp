// The decimal separator as the user's locale settings name it, looked up without touching
// the process-wide locale (the host and other plug-ins share it).
#include <locale.h>
#include <clocale>
#include <cstdlib>

#include "platform/number_text.h"
#include "platform/utf16.h"

namespace quizzle::platform {

namespace {

// The first of the variables that decide the number format, in the order the C library uses.
const char* NumericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] != '\0') return value;
  }
  return nullptr;
}

char16_t SeparatorOf(locale_t numeric) {
  const locale_t previous = ::uselocale(numeric);
  const std::u16string separator = FromUtf8(std::localeconv()->decimal_point);
  ::uselocale(previous);
  return separator.size() == 1 ? separator[0] : u'.';
}

}  // namespace

char16_t DecimalSeparator() {
  const char* name = NumericLocaleName();
  if (name == nullptr) return u'.';
  const locale_t numeric = ::newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return u'.';
  const char16_t separator = SeparatorOf(numeric);
  ::freelocale(numeric);
  return separator;
}

}  // namespace quizzle::platform
