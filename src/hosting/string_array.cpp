/*
 * Carries string lists between the host's UTF-8 and an automation array that a plug-in can fill or
 * swap. The array pointer is the only state: ByReference exposes it, Items reads whatever it
 * points at after the call.
 */
#include "hosting/string_array.h"

#include <new>

#include "automation/string_vector.h"
#include "platform/utf16.h"

namespace quizzle::hosting {

namespace {

SAFEARRAY* NewUtf8Vector(const std::vector<std::string>& utf8Items) {
  std::vector<std::u16string> converted;
  converted.reserve(utf8Items.size());
  for (const std::string& item : utf8Items) converted.push_back(platform::FromUtf8(item));
  // The views borrow from `converted`, which must be complete and stay alive until the array is
  // built.
  const std::vector<std::u16string_view> views(converted.begin(), converted.end());
  SAFEARRAY* array = automation::NewStringVector(views);
  if (array == nullptr) throw std::bad_alloc();
  return array;
}

}  // namespace

StringArray::StringArray(const std::vector<std::string>& utf8Items) : array_(NewUtf8Vector(utf8Items)) {}

StringArray::~StringArray() {
  // Frees the array held now, which may be the plug-in's replacement.
  if (array_ != nullptr) SafeArrayDestroy(array_);
}

VARIANT StringArray::ByReference() {
  VARIANT reference;
  VariantInit(&reference);
  reference.vt = VT_BYREF | VT_ARRAY | VT_BSTR;
  // Points at the member itself, so a replacement lands in this object, which must outlive the
  // call.
  reference.pparray = &array_;
  return reference;
}

std::vector<std::string> StringArray::Items() const {
  std::vector<std::string> items;
  for (const std::u16string& item : automation::ReadStringVector(array_)) items.push_back(platform::ToUtf8(item));
  return items;
}

}  // namespace quizzle::hosting
