/*
 * Passes a list of strings to a callee as an array it may change, and reads the result back. The
 * constructor converts UTF-8 items to BSTR elements, ByReference lends out the array, and Items
 * converts whatever the array holds at that moment. The object owns the array throughout and
 * destroys it at the end.
 */
#include "host/string_array.h"

#include <new>

#include "automation/ole_text.h"
#include "automation/variant.h"
#include "platform/utf16.h"

namespace quizzle::chathost {

StringArray::StringArray(const std::vector<std::string>& utf8Items)
    : array_(SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(utf8Items.size()))) {
  if (array_ == nullptr) throw std::bad_alloc();
  for (LONG i = 0; i < static_cast<LONG>(utf8Items.size()); ++i) {
    BSTR text = automation::AllocBstr(platform::FromUtf8(utf8Items[static_cast<std::size_t>(i)]));
    // SafeArrayPutElement stores its own copy of the string, so ours is freed whether or not the
    // call worked.
    const HRESULT hr = SafeArrayPutElement(array_, &i, text);
    SysFreeString(text);
    if (FAILED(hr)) throw std::bad_alloc();
  }
}

StringArray::~StringArray() {
  if (array_ != nullptr) SafeArrayDestroy(array_);
}

VARIANT StringArray::ByReference() {
  VARIANT reference;
  VariantInit(&reference);
  reference.vt = VT_BYREF | VT_ARRAY | VT_BSTR;
  // This points at the member itself, so a callee can replace the whole array; the VARIANT must
  // not outlive this object.
  reference.pparray = &array_;
  return reference;
}

std::vector<std::string> StringArray::Items() const {
  std::vector<std::string> items;
  if (array_ == nullptr || SafeArrayGetDim(array_) != 1) return items;
  VARTYPE type = VT_EMPTY;
  LONG lower = 0, upper = -1;
  if (FAILED(SafeArrayGetVartype(array_, &type)) || FAILED(SafeArrayGetLBound(array_, 1, &lower)) ||
      FAILED(SafeArrayGetUBound(array_, 1, &upper)))
    return items;
  // The bounds come from the array because a callee may have chosen others, such as 1 to 3.
  for (LONG i = lower; i <= upper; ++i) {
    if (type == VT_BSTR) {
      BSTR text = nullptr;
      if (FAILED(SafeArrayGetElement(array_, &i, &text))) continue;
      items.push_back(platform::ToUtf8(automation::BstrView(text)));
      SysFreeString(text);
    } else if (type == VT_VARIANT) {
      automation::Variant element, asText;
      // Elements that cannot become text are left out, so the result can be shorter than the
      // array.
      if (FAILED(SafeArrayGetElement(array_, &i, element.get())) ||
          FAILED(VariantChangeType(asText.get(), element.get(), 0, VT_BSTR)))
        continue;
      items.push_back(platform::ToUtf8(automation::BstrView(V_BSTR(asText.get()))));
    }
  }
  return items;
}

}  // namespace quizzle::chathost
