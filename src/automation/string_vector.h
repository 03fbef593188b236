#pragma once
// A one-dimensional array of automation strings, as Info lines and menu entries travel.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automation/com_runtime.h"
#include "automation/ole_text.h"

namespace quizzle::automation {

// A new array holding copies of `items` from index `lowerBound` on; null when memory runs out.
inline SAFEARRAY* NewStringVector(std::span<const std::u16string_view> items, LONG lowerBound = 0) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, lowerBound, static_cast<ULONG>(items.size()));
  if (array == nullptr) return nullptr;
  LONG index = lowerBound;
  for (std::u16string_view item : items) {
    BSTR text = AllocBstr(item);
    const HRESULT put = text == nullptr ? E_OUTOFMEMORY : SafeArrayPutElement(array, &index, text);
    SysFreeString(text);  // the array keeps its own copy
    if (FAILED(put)) {
      SafeArrayDestroy(array);
      return nullptr;
    }
    ++index;
  }
  return array;
}

// The array's items in index order; empty for a null array or one that is not one-dimensional.
// Elements held as variants are converted to text; those that are not text are left out.
std::vector<std::u16string> ReadStringVector(SAFEARRAY* array);

}  // namespace quizzle::automation
