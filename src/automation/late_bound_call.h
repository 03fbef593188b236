#pragma once
// Calling a member of an automation object by its name: look the name up, then invoke it with
// the arguments in the order a caller writes them.
#include <span>
#include <string_view>

#include "automation/com_runtime.h"
#include "automation/variant.h"

namespace quizzle::automation {

// `flags`: DISPATCH_METHOD, DISPATCH_PROPERTYGET or both. The arguments are passed in place, so a
// by-reference argument sees what the member wrote. `result` and `error` may be null; a non-null
// `result` is cleared first. On DISP_E_EXCEPTION `error` holds the member's description.
// Returns GetIDsOfNames's failure (DISP_E_UNKNOWNNAME) when the object has no such member,
// E_POINTER when `object` is null.
HRESULT InvokeByName(IDispatch* object, std::u16string_view name, WORD flags, std::span<VARIANT> argsInNaturalOrder,
                     VARIANT* result, EXCEPINFO* error);
HRESULT InvokeByName(IDispatch* object, std::u16string_view name, WORD flags, std::span<Variant> argsInNaturalOrder,
                     VARIANT* result, EXCEPINFO* error);

// An EXCEPINFO that frees its strings when it goes.
class ExceptionInfo {
 public:
  ExceptionInfo() noexcept : value_{} {}
  ExceptionInfo(const ExceptionInfo&) = delete;
  ExceptionInfo& operator=(const ExceptionInfo&) = delete;
  ~ExceptionInfo() { Clear(); }

  EXCEPINFO* get() noexcept { return &value_; }
  const EXCEPINFO& operator*() const noexcept { return value_; }
  const EXCEPINFO* operator->() const noexcept { return &value_; }
  void Clear() noexcept;

 private:
  EXCEPINFO value_;
};

}  // namespace quizzle::automation
