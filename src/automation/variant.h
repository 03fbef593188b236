#pragma once
// Owns one VARIANT and clears it on destruction, so strings, objects and arrays inside it are
// freed on every path.
#include <cstdint>
#include <string_view>

#include "automation/com_runtime.h"

namespace quizzle::automation {

class Variant {
 public:
  Variant() noexcept { VariantInit(&value_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  Variant(Variant&& other) noexcept;
  Variant& operator=(Variant&& other) noexcept;
  ~Variant() { VariantClear(&value_); }

  static Variant FromInt32(std::int32_t value) noexcept;
  static Variant FromInt16(std::int16_t value) noexcept;
  static Variant FromBool(bool value) noexcept;
  // Throws std::bad_alloc when memory runs out.
  static Variant FromString(std::u16string_view text);
  // Adds a reference of its own; null gives a VT_DISPATCH holding null.
  static Variant FromDispatch(IDispatch* object) noexcept;
  // What a caller passes for an optional argument it leaves out (VT_ERROR holding
  // DISP_E_PARAMNOTFOUND).
  static Variant Omitted() noexcept;
  // Takes over what `value` owns.
  static Variant Adopt(const VARIANT& value) noexcept;

  VARIANT* get() noexcept { return &value_; }
  const VARIANT* get() const noexcept { return &value_; }
  VARTYPE type() const noexcept { return value_.vt; }
  // For results: clears the value and lets the callee fill it.
  VARIANT* Out() noexcept;
  // Gives what it owns to the caller and becomes empty.
  [[nodiscard]] VARIANT Detach() noexcept;

 private:
  VARIANT value_;
};

}  // namespace quizzle::automation
