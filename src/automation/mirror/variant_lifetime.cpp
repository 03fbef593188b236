// Creating, releasing and copying variants.
#include "automation/mirror/bstr.h"
#include "automation/mirror/interfaces.h"
#include "automation/mirror/safe_array.h"
#include "automation/mirror/variant_type.h"

namespace {

// The types a variant can hold directly. VT_VARIANT is left out because it is valid only as an
// array element or behind a reference, which IsValidType handles.
bool IsKnownScalar(VARTYPE type) {
  switch (type) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_UI1:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_BOOL:
    case VT_ERROR:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN: return true;
    default: return false;
  }
}

// Accepts a tag only if its base type and modifier bits make sense together. VT_BYREF with
// VT_VARIANT (0x400C) is valid, plain VT_VARIANT (0x000C) is not, and neither modifier may go with
// VT_EMPTY or VT_NULL. The array test comes first, so a reference to an array is judged by its
// element type.
bool IsValidType(VARTYPE vt) {
  const VARTYPE base = vt & VT_TYPEMASK;
  if ((vt & ~(VT_TYPEMASK | VT_ARRAY | VT_BYREF)) != 0) return false;
  if (vt & VT_ARRAY) return base != VT_EMPTY && base != VT_NULL && (IsKnownScalar(base) || base == VT_VARIANT);
  if (vt & VT_BYREF) return base == VT_VARIANT || (base != VT_EMPTY && base != VT_NULL && IsKnownScalar(base));
  return IsKnownScalar(base);
}

// Copies what a by-value variant owns into `target`, whose other fields are already set.
HRESULT CopyOwned(VARIANT* target, const VARIANT* source) {
  switch (source->vt) {
    case VT_BSTR:
      if (source->bstrVal != nullptr) {
        // Copying by byte length keeps NULs inside the string and an odd number of bytes, which a
        // copy by characters would lose.
        target->bstrVal =
            SysAllocStringByteLen(reinterpret_cast<const char*>(source->bstrVal), SysStringByteLen(source->bstrVal));
        if (target->bstrVal == nullptr) return E_OUTOFMEMORY;
      }
      return S_OK;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      // The pointer itself came over with the struct copy in VariantCopy; only the extra reference
      // is still needed.
      if (source->punkVal != nullptr) source->punkVal->AddRef();
      return S_OK;
    default:
      if (source->vt & VT_ARRAY) {
        // Until this line the field still holds the source's own array pointer, which two variants
        // must not both free.
        target->parray = nullptr;
        return source->parray == nullptr ? S_OK : SafeArrayCopy(source->parray, &target->parray);
      }
      return S_OK;
  }
}

}  // namespace

// Overwrites the tag without releasing anything, so it is for fresh storage or a value whose
// contents are already freed or moved. The union is not touched, and `vt` alone says whether it
// means anything.
void VariantInit(VARIANTARG* value) {
  value->vt = VT_EMPTY;
  value->wReserved1 = value->wReserved2 = value->wReserved3 = 0;
}

// Releases by tag, then resets the tag. A by-reference value owns nothing and is just reset. If an
// array cannot be destroyed, for example because it is locked, the function returns early and the
// value keeps both its tag and its array.
HRESULT VariantClear(VARIANTARG* value) {
  if (value == nullptr) return E_INVALIDARG;
  if (!IsValidType(value->vt)) return DISP_E_BADVARTYPE;
  if (!(value->vt & VT_BYREF)) {
    if (value->vt & VT_ARRAY) {
      const HRESULT hr = SafeArrayDestroy(value->parray);
      if (FAILED(hr)) return hr;
    } else if (value->vt == VT_BSTR) {
      SysFreeString(value->bstrVal);
    } else if ((value->vt == VT_DISPATCH || value->vt == VT_UNKNOWN) && value->punkVal != nullptr) {
      value->punkVal->Release();
    }
  }
  VariantInit(value);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* target, const VARIANTARG* source) {
  if (target == nullptr || source == nullptr) return E_INVALIDARG;
  // Without this test, clearing the target would destroy the source before it is copied.
  if (target == source) return S_OK;
  if (!IsValidType(source->vt)) return DISP_E_BADVARTYPE;
  // Reads the tag of `target`, which must therefore be initialised. Should the copy fail later,
  // `target` stays VT_EMPTY.
  const HRESULT cleared = VariantClear(target);
  if (FAILED(cleared)) return cleared;
  // Built in a local so that `target` never holds pointers still owned by the source.
  VARIANT copy = *source;
  if (!(source->vt & VT_BYREF)) {
    const HRESULT hr = CopyOwned(&copy, source);
    if (FAILED(hr)) return hr;
  }
  *target = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* target, const VARIANTARG* source) {
  if (target == nullptr || source == nullptr) return E_INVALIDARG;
  if (!(source->vt & VT_BYREF)) return VariantCopy(target, source);
  if (!IsValidType(source->vt) || source->byref == nullptr) return DISP_E_BADVARTYPE;
  const VARTYPE vt = source->vt & ~VT_BYREF;
  if (vt == VT_VARIANT) {
    if (source->pvarVal->vt & VT_BYREF) return E_INVALIDARG;  // one level of indirection only
    return VariantCopy(target, source->pvarVal);
  }
  VARIANT value;
  VariantInit(&value);
  value.vt = vt;
  if (vt & VT_ARRAY) {
    // From here on `value` must not be cleared: its array, string or object still belongs to
    // whoever holds the pointee.
    value.parray = *source->pparray;
  } else {
    switch (vt) {
      case VT_UI1: value.bVal = *source->pbVal; break;
      case VT_I2: value.iVal = *source->piVal; break;
      case VT_I4: value.lVal = *source->plVal; break;
      case VT_R4: value.fltVal = *source->pfltVal; break;
      case VT_R8: value.dblVal = *source->pdblVal; break;
      case VT_BOOL: value.boolVal = *source->pboolVal; break;
      case VT_ERROR: value.scode = *source->pscode; break;
      case VT_BSTR: value.bstrVal = *source->pbstrVal; break;
      case VT_DISPATCH:
      case VT_UNKNOWN: value.punkVal = *source->ppunkVal; break;
      default: return DISP_E_BADVARTYPE;
    }
  }
  // `value` borrows the pointee; VariantCopy makes the owned copy (and handles target == source).
  VARIANT copy;
  VariantInit(&copy);
  const HRESULT hr = VariantCopy(&copy, &value);
  if (FAILED(hr)) return hr;
  // The copy is made before this clear because the reference may point into `target` itself, such
  // as at its string. When both are the same variant it is by-reference and owns nothing, so it
  // can simply be overwritten.
  const HRESULT cleared = target == source ? S_OK : VariantClear(target);
  if (FAILED(cleared)) {
    // `target` could not be emptied and keeps its value, so the new copy has to be freed here.
    VariantClear(&copy);
    return cleared;
  }
  *target = copy;
  return S_OK;
}
