/*
 * Turns a one-dimensional array into a vector of UTF-16 strings, reading its type and bounds first
 * and then each element by index. Elements that cannot be read or converted are skipped, so
 * positions in the result may not match array indices. Element types other than strings and
 * variants give an empty result.
 */
#include "automation/string_vector.h"

#include "automation/variant.h"

namespace quizzle::automation {

std::vector<std::u16string> ReadStringVector(SAFEARRAY* array) {
  std::vector<std::u16string> items;
  if (array == nullptr || SafeArrayGetDim(array) != 1) return items;
  VARTYPE type = VT_EMPTY;
  LONG lower = 0, upper = -1;
  if (FAILED(SafeArrayGetVartype(array, &type)) || FAILED(SafeArrayGetLBound(array, 1, &lower)) ||
      FAILED(SafeArrayGetUBound(array, 1, &upper)))
    return items;
  for (LONG i = lower; i <= upper; ++i) {
    if (type == VT_BSTR) {
      BSTR text = nullptr;
      if (FAILED(SafeArrayGetElement(array, &i, &text))) continue;
      items.emplace_back(BstrView(text));
      SysFreeString(text);
    } else if (type == VT_VARIANT) {
      // A number held as a variant also becomes text: a VT_I4 of 7 yields "7".
      Variant element, asText;
      if (FAILED(SafeArrayGetElement(array, &i, element.get())) ||
          FAILED(VariantChangeType(asText.get(), element.get(), 0, VT_BSTR)))
        continue;
      items.emplace_back(BstrView(V_BSTR(asText.get())));
    }
  }
  return items;
}

}  // namespace quizzle::automation
