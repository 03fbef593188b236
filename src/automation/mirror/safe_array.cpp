/*
 * Implements one-dimensional arrays whose elements are owned by the array. Creation stores the
 * element type in a hidden header, and later calls step back to it to decide how an element is
 * copied or released. Values go in and out as copies made by CopyElement and are let go by
 * ReleaseElement, so caller and array do not share ownership of a string or count on each other's
 * object references. Locks are a plain count that holds off destruction.
 */
#include "automation/mirror/safe_array.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "automation/mirror/bstr.h"
#include "automation/mirror/interfaces.h"

// The element type is kept just before the descriptor, where callers never look. Plain malloc,
// so an array made by one module can be destroyed by another.
namespace {

// Callers get the address of `array`, not of the block, so the block must be recovered through
// BlockOf before it is freed. Descriptors made any other way have no type in front of them and
// must not be passed to functions that use it.
struct ArrayBlock {
  VARTYPE vt;
  SAFEARRAY array;
};

ArrayBlock* BlockOf(SAFEARRAY* array) {
  return reinterpret_cast<ArrayBlock*>(reinterpret_cast<char*>(array) - offsetof(ArrayBlock, array));
}

// Doubles as the list of supported element types: 0 makes SafeArrayCreate refuse the type. A type
// added here also needs a case in ReleaseElement and CopyElement if it owns anything.
ULONG ElementSize(VARTYPE vt) {
  switch (vt) {
    case VT_UI1: return sizeof(BYTE);
    case VT_I2: return sizeof(SHORT);
    case VT_I4: return sizeof(LONG);
    case VT_R4: return sizeof(float);
    case VT_R8: return sizeof(double);
    case VT_BOOL: return sizeof(VARIANT_BOOL);
    case VT_ERROR: return sizeof(SCODE);
    case VT_BSTR: return sizeof(BSTR);
    case VT_DISPATCH: return sizeof(IDispatch*);
    case VT_UNKNOWN: return sizeof(IUnknown*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

USHORT FeaturesOf(VARTYPE vt) {
  switch (vt) {
    case VT_BSTR: return FADF_HAVEVARTYPE | FADF_BSTR;
    case VT_DISPATCH: return FADF_HAVEVARTYPE | FADF_DISPATCH;
    case VT_UNKNOWN: return FADF_HAVEVARTYPE | FADF_UNKNOWN;
    case VT_VARIANT: return FADF_HAVEVARTYPE | FADF_VARIANT;
    default: return FADF_HAVEVARTYPE;
  }
}

// The 32-bit product cannot wrap for a valid offset, because SafeArrayCreate bounds count times
// size.
void* ElementAt(SAFEARRAY* array, ULONG offset) {
  return static_cast<char*>(array->pvData) + offset * array->cbElements;
}

// The element's position in the data, or nothing when the index lies outside the bounds.
bool Locate(SAFEARRAY* array, const LONG* indices, ULONG* offset) {
  if (array == nullptr || indices == nullptr) return false;
  const SAFEARRAYBOUND& bound = array->rgsabound[0];
  // Widened first, since an index near the top of LONG minus a negative lower bound would
  // overflow. With lower bound 1 and 3 elements, index 1 gives 0 and 3 gives 2, while 0 and 4 are
  // refused.
  const long long position = static_cast<long long>(indices[0]) - bound.lLbound;
  if (position < 0 || position >= static_cast<long long>(bound.cElements)) return false;
  *offset = static_cast<ULONG>(position);
  return true;
}

// Leaves the slot's old bytes in place for strings and objects, so the caller must overwrite or
// free the slot next.
void ReleaseElement(VARTYPE vt, void* element) {
  switch (vt) {
    case VT_BSTR: SysFreeString(*static_cast<BSTR*>(element)); break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      if (auto* object = *static_cast<IUnknown**>(element)) object->Release();
      break;
    case VT_VARIANT: VariantClear(static_cast<VARIANT*>(element)); break;
    default: break;
  }
}

// Writes into the fresh slot `target` a copy of the element value at `source` (stored form).
HRESULT CopyElement(VARTYPE vt, ULONG size, const void* source, void* target) {
  switch (vt) {
    case VT_BSTR: {
      const BSTR text = *static_cast<const BSTR*>(source);
      // Copying by bytes keeps embedded NULs and odd lengths. A null string has length 0 and comes
      // out as an allocated empty string, so a null copy can only mean that allocation failed.
      BSTR copy = SysAllocStringByteLen(reinterpret_cast<const char*>(text), SysStringByteLen(text));
      if (copy == nullptr) return E_OUTOFMEMORY;
      *static_cast<BSTR*>(target) = copy;
      return S_OK;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      IUnknown* object = *static_cast<IUnknown* const*>(source);
      if (object != nullptr) object->AddRef();
      *static_cast<IUnknown**>(target) = object;
      return S_OK;
    }
    case VT_VARIANT:
      // The target may be raw memory, and VariantCopy clears its destination first; without this
      // it would release garbage.
      VariantInit(static_cast<VARIANT*>(target));
      return VariantCopy(static_cast<VARIANT*>(target), static_cast<const VARIANT*>(source));
    default: std::memcpy(target, source, size); return S_OK;
  }
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE type, UINT dimensions, SAFEARRAYBOUND* bounds) {
  const ULONG size = ElementSize(type);
  if (size == 0 || dimensions != 1 || bounds == nullptr) return nullptr;
  const ULONG count = bounds[0].cElements;
  // For 8-byte doubles this allows at most 536870911 elements.
  if (count > std::numeric_limits<ULONG>::max() / size) return nullptr;
  auto* block = static_cast<ArrayBlock*>(std::calloc(1, sizeof(ArrayBlock)));
  if (block == nullptr) return nullptr;
  // Zeroed data is a valid empty value for every element type (null strings, VT_EMPTY).
  void* data = std::calloc(count == 0 ? 1 : count, size);
  if (data == nullptr) {
    std::free(block);
    return nullptr;
  }
  block->vt = type;
  SAFEARRAY& array = block->array;
  array.cDims = 1;
  array.fFeatures = FeaturesOf(type);
  array.cbElements = size;
  array.cLocks = 0;
  array.pvData = data;
  array.rgsabound[0] = bounds[0];
  return &array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG elements) {
  SAFEARRAYBOUND bound{elements, lowerBound};
  return SafeArrayCreate(type, 1, &bound);
}

// A locked array is refused untouched, as somebody may still hold its data pointer. Otherwise the
// elements go first, because releasing them needs both the data and the type in the block.
HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (array == nullptr) return S_OK;
  if (array->cLocks > 0) return DISP_E_ARRAYISLOCKED;
  ArrayBlock* block = BlockOf(array);
  for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i) ReleaseElement(block->vt, ElementAt(array, i));
  std::free(array->pvData);
  std::free(block);
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array) { return array == nullptr ? 0 : array->cDims; }

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* type) {
  if (array == nullptr || type == nullptr) return E_INVALIDARG;
  *type = BlockOf(array)->vt;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
  if (array == nullptr || bound == nullptr) return E_INVALIDARG;
  if (dimension < 1 || dimension > array->cDims) return DISP_E_BADINDEX;
  *bound = array->rgsabound[0].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
  if (array == nullptr || bound == nullptr) return E_INVALIDARG;
  if (dimension < 1 || dimension > array->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& b = array->rgsabound[0];
  *bound = static_cast<LONG>(static_cast<long long>(b.lLbound) + b.cElements - 1);
  return S_OK;
}

// The caller owns the copy it receives. Whatever `element` pointed to before is overwritten
// without being released, so it should hold nothing owned.
HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* indices, void* element) {
  if (array == nullptr || indices == nullptr || element == nullptr) return E_INVALIDARG;
  ULONG offset = 0;
  if (!Locate(array, indices, &offset)) return DISP_E_BADINDEX;
  return CopyElement(BlockOf(array)->vt, array->cbElements, ElementAt(array, offset), element);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* indices, void* element) {
  if (array == nullptr || indices == nullptr) return E_INVALIDARG;
  const VARTYPE vt = BlockOf(array)->vt;
  // Strings and objects are passed as themselves, everything else by address.
  const bool byItself = vt == VT_BSTR || vt == VT_DISPATCH || vt == VT_UNKNOWN;
  // Null is a legitimate string or object value; for the other types it would be an address to
  // read from.
  if (element == nullptr && !byItself) return E_INVALIDARG;
  ULONG offset = 0;
  if (!Locate(array, indices, &offset)) return DISP_E_BADINDEX;
  // Room for a VARIANT, the largest element. The copy is made here before the slot is touched, so
  // a failed copy leaves the old element intact, and storing an element's own value back works.
  alignas(VARIANT) unsigned char fresh[sizeof(VARIANT)];
  const HRESULT hr = CopyElement(vt, array->cbElements, byItself ? static_cast<const void*>(&element) : element, fresh);
  if (FAILED(hr)) return hr;
  void* slot = ElementAt(array, offset);
  ReleaseElement(vt, slot);
  // Moves ownership from `fresh` into the slot, which is why `fresh` is not released afterwards.
  std::memcpy(slot, fresh, array->cbElements);
  return S_OK;
}

// Makes a deep copy with the same type and bounds but no locks; `copy` stays null on failure.
HRESULT SafeArrayCopy(SAFEARRAY* source, SAFEARRAY** copy) {
  if (source == nullptr || copy == nullptr) return E_INVALIDARG;
  *copy = nullptr;
  const VARTYPE vt = BlockOf(source)->vt;
  SAFEARRAY* result = SafeArrayCreate(vt, source->cDims, source->rgsabound);
  if (result == nullptr) return E_OUTOFMEMORY;
  for (ULONG i = 0; i < source->rgsabound[0].cElements; ++i) {
    const HRESULT hr = CopyElement(vt, source->cbElements, ElementAt(source, i), ElementAt(result, i));
    if (FAILED(hr)) {
      // Slots not yet reached are still zero, so destroying a half-filled array releases only what
      // was copied.
      SafeArrayDestroy(result);
      return hr;
    }
  }
  *copy = result;
  return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* array) {
  if (array == nullptr) return E_INVALIDARG;
  ++array->cLocks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array) {
  if (array == nullptr) return E_INVALIDARG;
  // An unlock without a matching lock is reported instead of taking the count below zero.
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

// The pointer stays usable while the lock holds off SafeArrayDestroy, so each successful call
// needs its own SafeArrayUnaccessData.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (array == nullptr || data == nullptr) return E_INVALIDARG;
  SafeArrayLock(array);
  *data = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) { return SafeArrayUnlock(array); }
