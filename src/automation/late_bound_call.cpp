/*
 * Turns a member name and arguments in written order into the two IDispatch calls that late
 * binding needs, GetIDsOfNames and then Invoke. The Variant overload only builds a plain VARIANT
 * array and forwards to the other one. Argument ownership stays with the caller throughout, while
 * error strings are left in the EXCEPINFO, which ExceptionInfo can free.
 */
#include "automation/late_bound_call.h"

#include <algorithm>
#include <string>
#include <vector>

namespace quizzle::automation {

HRESULT InvokeByName(IDispatch* object, std::u16string_view name, WORD flags, std::span<VARIANT> argsInNaturalOrder,
                     VARIANT* result, EXCEPINFO* error) {
  if (object == nullptr) return E_POINTER;
  // Clearing comes before the lookup, so an unknown name also leaves an empty result. The VARIANT
  // must therefore be initialised on entry.
  if (result != nullptr) VariantClear(result);

  std::u16string nameText(name);  // the lookup wants a NUL-terminated, writable name
  LPOLESTR names[] = {reinterpret_cast<LPOLESTR>(nameText.data())};
  DISPID member = DISPID_UNKNOWN;
  const HRESULT found = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member);
  if (FAILED(found)) return found;

  // The callee reads the last argument first; the copies are shallow, so values and the
  // targets of by-reference arguments stay the caller's.
  std::vector<VARIANTARG> reversed(argsInNaturalOrder.rbegin(), argsInNaturalOrder.rend());
  // Arguments (a, b, c) arrive here as {c, b, a}. None is named, which suits methods and property
  // reads; a property put would have to name DISPID_PROPERTYPUT.
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  UINT argumentInError = 0;
  const HRESULT hr =
      object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, error, &argumentInError);
  // A member may postpone filling in its error details. They are fetched now, and the pointer is
  // nulled so that nobody runs the callback twice.
  if (hr == DISP_E_EXCEPTION && error != nullptr && error->pfnDeferredFillIn != nullptr) {
    error->pfnDeferredFillIn(error);
    error->pfnDeferredFillIn = nullptr;
  }
  return hr;
}

HRESULT InvokeByName(IDispatch* object, std::u16string_view name, WORD flags, std::span<Variant> argsInNaturalOrder,
                     VARIANT* result, EXCEPINFO* error) {
  // These are bitwise copies that own nothing, so they must not be cleared here; the Variants
  // still free their values.
  std::vector<VARIANT> args(argsInNaturalOrder.size());
  std::transform(argsInNaturalOrder.begin(), argsInNaturalOrder.end(), args.begin(),
                 [](Variant& v) { return *v.get(); });
  return InvokeByName(object, name, flags, std::span<VARIANT>(args), result, error);
}

void ExceptionInfo::Clear() noexcept {
  SysFreeString(value_.bstrSource);
  SysFreeString(value_.bstrDescription);
  SysFreeString(value_.bstrHelpFile);
  // Zeroing the pointers lets the destructor run after an explicit Clear without freeing the
  // strings twice.
  value_ = EXCEPINFO{};
}

}  // namespace quizzle::automation
