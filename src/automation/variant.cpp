/*
 * Hands VARIANTs around by plain bitwise copy while keeping one owner for whatever they point to.
 * A value moved or detached out of a Variant leaves the source reinitialised, so a single
 * VariantClear frees it later. The factories start from an empty Variant and set the type tag
 * together with the matching union member.
 */
#include "automation/variant.h"

#include <new>
#include <utility>

#include "automation/ole_text.h"

namespace quizzle::automation {

Variant::Variant(Variant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }

Variant& Variant::operator=(Variant&& other) noexcept {
  // Assigning to itself must do nothing: the clear below would free the value before it is copied.
  if (this != &other) {
    VariantClear(&value_);
    value_ = other.value_;
    VariantInit(&other.value_);
  }
  return *this;
}

Variant Variant::FromInt32(std::int32_t value) noexcept {
  Variant v;
  v.value_.vt = VT_I4;
  v.value_.lVal = value;
  return v;
}

Variant Variant::FromInt16(std::int16_t value) noexcept {
  Variant v;
  v.value_.vt = VT_I2;
  v.value_.iVal = value;
  return v;
}

Variant Variant::FromBool(bool value) noexcept {
  Variant v;
  v.value_.vt = VT_BOOL;
  v.value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

Variant Variant::FromString(std::u16string_view text) {
  BSTR copy = AllocBstr(text);
  if (copy == nullptr) throw std::bad_alloc();
  Variant v;
  v.value_.vt = VT_BSTR;
  v.value_.bstrVal = copy;
  return v;
}

Variant Variant::FromDispatch(IDispatch* object) noexcept {
  // Balances the Release that VariantClear performs on a VT_DISPATCH.
  if (object != nullptr) object->AddRef();
  Variant v;
  v.value_.vt = VT_DISPATCH;
  v.value_.pdispVal = object;
  return v;
}

Variant Variant::Omitted() noexcept {
  Variant v;
  v.value_.vt = VT_ERROR;
  v.value_.scode = DISP_E_PARAMNOTFOUND;
  return v;
}

Variant Variant::Adopt(const VARIANT& value) noexcept {
  Variant v;
  // A bitwise copy without AddRef or duplication: the caller must not clear `value` afterwards.
  v.value_ = value;
  return v;
}

VARIANT* Variant::Out() noexcept {
  VariantClear(&value_);
  return &value_;
}

VARIANT Variant::Detach() noexcept {
  VARIANT owned = value_;
  VariantInit(&value_);
  return owned;
}

}  // namespace quizzle::automation
