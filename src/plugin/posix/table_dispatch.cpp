// clsPlugin's by-name calls without a type library: the table of the operations, their dispatch
// identifiers and parameters (generated from the IDL), and the coercion a host relies on.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "automation/com_ref.h"
#include "automation/ole_text.h"
#include "platform/lower_case.h"
#include "plugin/cls_plugin.h"
#include "plugin/failure_result.h"
#include "plugin/posix/recorded_error.h"

namespace quizzle {
using automation::AllocBstr;
using automation::ComRef;
namespace {

enum class Kind { Object, StringArrayByRef, Int16, Int32, String };

struct Parameter {
  Kind kind;
  bool optional;
};

// One argument after coercion to its parameter's type; owns what it holds.
class Argument {
 public:
  Argument() = default;
  // Two copies would each free the same text, so copying is ruled out.
  Argument(const Argument&) = delete;
  Argument& operator=(const Argument&) = delete;
  ~Argument() { SysFreeString(text); }

  ComRef<IDispatch> object;
  SAFEARRAY** array = nullptr;  // points into the caller's variant
  LONG number = 0;
  BSTR text = nullptr;
};

bool IsOmitted(const VARIANT& value) { return V_VT(&value) == VT_ERROR && V_ERROR(&value) == DISP_E_PARAMNOTFOUND; }

// A by-reference variant is looked through, as the runtime does.
VARIANT* LookThrough(VARIANT* value) {
  while (V_VT(value) == (VT_BYREF | VT_VARIANT) && V_VARIANTREF(value) != nullptr) value = V_VARIANTREF(value);
  return value;
}

// Null passes as a string array not yet allocated; anything else needs one dimension and BSTR
// elements.
bool IsStringArray(SAFEARRAY* array) {
  if (array == nullptr) return true;
  VARTYPE type = VT_EMPTY;
  return SafeArrayGetDim(array) == 1 && SUCCEEDED(SafeArrayGetVartype(array, &type)) && type == VT_BSTR;
}

// A null object is accepted and stays null. One given as IUnknown must answer for IDispatch, and a
// refusal becomes DISP_E_TYPEMISMATCH.
HRESULT CoerceObject(VARIANT* value, Argument& argument) {
  switch (V_VT(value)) {
    case VT_DISPATCH: argument.object = ComRef<IDispatch>::Share(V_DISPATCH(value)); return S_OK;
    case VT_DISPATCH | VT_BYREF: argument.object = ComRef<IDispatch>::Share(*V_DISPATCHREF(value)); return S_OK;
    case VT_UNKNOWN:
    case VT_UNKNOWN | VT_BYREF: {
      IUnknown* unknown = V_VT(value) == VT_UNKNOWN ? V_UNKNOWN(value) : *V_UNKNOWNREF(value);
      if (unknown == nullptr) return S_OK;
      const HRESULT asked = unknown->QueryInterface(IID_IDispatch, argument.object.OutAsVoid());
      return SUCCEEDED(asked) ? S_OK : DISP_E_TYPEMISMATCH;
    }
    default: return DISP_E_TYPEMISMATCH;
  }
}

// The callee may replace the array, so only a by-reference string array will do.
HRESULT CoerceStringArrayByRef(VARIANT* outer, Argument& argument) {
  if (V_VT(outer) == (VT_ARRAY | VT_BSTR | VT_BYREF)) {
    if (!IsStringArray(*V_ARRAYREF(outer))) return DISP_E_TYPEMISMATCH;
    argument.array = V_ARRAYREF(outer);
    return S_OK;
  }
  // A string array passed by value is refused here, as there is no caller variable to write a
  // replacement to.
  if (V_VT(outer) != (VT_BYREF | VT_VARIANT)) return DISP_E_TYPEMISMATCH;
  VARIANT* inner = LookThrough(outer);
  // An empty variant becomes a null string array in place, giving the callee a typed slot to fill;
  // the caller's variant stays changed even if a later argument fails.
  if (V_VT(inner) == VT_EMPTY) {
    V_VT(inner) = VT_ARRAY | VT_BSTR;
    V_ARRAY(inner) = nullptr;
  }
  if (V_VT(inner) != (VT_ARRAY | VT_BSTR) || !IsStringArray(V_ARRAY(inner))) return DISP_E_TYPEMISMATCH;
  argument.array = &V_ARRAY(inner);
  return S_OK;
}

// Converts into a local variant, so the caller's stays as it was; the text "12" for an Int32
// parameter arrives as the number 12.
HRESULT CoerceScalar(VARIANT* value, VARTYPE type, Argument& argument) {
  VARIANT converted;
  VariantInit(&converted);
  const HRESULT hr = VariantChangeType(&converted, LookThrough(value), 0, type);
  if (FAILED(hr)) return hr;
  switch (type) {
    case VT_I2: argument.number = V_I2(&converted); break;
    case VT_I4: argument.number = V_I4(&converted); break;
    default:
      argument.text = V_BSTR(&converted);  // ownership moves to the argument
      return S_OK;
  }
  // Reached by the numeric types alone: clearing after the string case would free the text the
  // argument now owns.
  VariantClear(&converted);
  return S_OK;
}

// An omitted optional argument succeeds without touching the Argument, which keeps its null
// pointers and 0.
HRESULT Coerce(VARIANT* value, const Parameter& parameter, Argument& argument) {
  if (IsOmitted(*value)) return parameter.optional ? S_OK : DISP_E_PARAMNOTOPTIONAL;
  switch (parameter.kind) {
    case Kind::Object: return CoerceObject(LookThrough(value), argument);
    // Takes the variant without looking through it, since the by-reference wrapper is what shows
    // that the array can be replaced.
    case Kind::StringArrayByRef: return CoerceStringArrayByRef(value, argument);
    case Kind::Int16: return CoerceScalar(value, VT_I2, argument);
    case Kind::Int32: return CoerceScalar(value, VT_I4, argument);
    case Kind::String: return CoerceScalar(value, VT_BSTR, argument);
  }
  return DISP_E_TYPEMISMATCH;
}

// VariantInit frees nothing, so whatever the result held before is overwritten, not released.
void StoreResult(VARIANT* result, VARIANT_BOOL value) {
  if (result == nullptr) return;
  VariantInit(result);
  V_VT(result) = VT_BOOL;
  V_BOOL(result) = value;
}

#include "plugin/cls_plugin_members.inc"

// Rows pair with ids::MemberNames by index; this catches a differing count but not a differing
// order.
static_assert(MemberParameters.size() == std::size(ids::MemberNames));

// Nothing means an unknown identifier, whereas an empty span means a member without parameters.
std::optional<std::span<const Parameter>> FindParameters(DISPID id) {
  for (std::size_t i = 0; i < MemberParameters.size(); ++i) {
    if (ids::MemberNames[i].id == id) return MemberParameters[i];
  }
  return std::nullopt;
}

void FillException(EXCEPINFO* error, HRESULT scode, std::u16string_view description) {
  if (error == nullptr) return;
  *error = EXCEPINFO{};
  error->bstrSource = AllocBstr(ErrorSource);
  error->bstrDescription = AllocBstr(description);
  error->scode = scode;
}

}  // namespace

HRESULT STDMETHODCALLTYPE clsPlugin::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;  // calls by name need no type information here
  return S_OK;
}

HRESULT STDMETHODCALLTYPE clsPlugin::GetTypeInfo(UINT /*index*/, LCID /*locale*/, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return DISP_E_BADINDEX;
}

// As the system's dispatcher does, a reserved interface identifier other than IID_NULL is refused.
HRESULT STDMETHODCALLTYPE clsPlugin::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID /*locale*/,
                                                   DISPID* ids) {
  if (!IsEqualGUID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  if (names == nullptr || ids == nullptr) return E_POINTER;
  if (count == 0) return S_OK;
  HRESULT hr = S_OK;
  ids[0] = DISPID_UNKNOWN;
  const std::u16string_view wanted = automation::OleStringView(names[0]);
  for (const ids::MemberName& member : ids::MemberNames) {
    if (platform::EqualsIgnoringCase(member.name, wanted)) ids[0] = member.id;
  }
  if (ids[0] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  // Named arguments are not supported.
  for (UINT i = 1; i < count; ++i) {
    // A known member followed by one parameter name still gets its identifier in ids[0], while the
    // call as a whole returns DISP_E_UNKNOWNNAME.
    ids[i] = DISPID_UNKNOWN;
    hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

// Checks the request, coerces the arguments and only then makes the call, so one bad argument
// keeps the operation from running at all.
HRESULT STDMETHODCALLTYPE clsPlugin::Invoke(DISPID id, REFIID riid, LCID /*locale*/, WORD flags, DISPPARAMS* params,
                                            VARIANT* result, EXCEPINFO* error, UINT* argumentError) {
  if (!IsEqualGUID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  const std::optional<std::span<const Parameter>> found = FindParameters(id);
  if (!found || (flags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
  if (params == nullptr) return E_INVALIDARG;
  if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;

  const std::span<const Parameter> parameters = *found;
  std::size_t required = 0;
  for (const Parameter& parameter : parameters) required += parameter.optional ? 0 : 1;
  const std::size_t given = params->cArgs;
  // With three parameters, the last optional, required is 2: two or three arguments pass, one or
  // four do not.
  if (given < required || given > parameters.size()) return DISP_E_BADPARAMCOUNT;

  std::array<Argument, MostParameters> arguments;
  for (std::size_t i = 0; i < given; ++i) {
    // Arguments arrive in reverse order: the last one first.
    const std::size_t slot = given - 1 - i;
    // With three given, parameter 0 reads rgvarg[2] and parameter 2 reads rgvarg[0]; the index
    // into rgvarg is also what argumentError reports.
    const HRESULT hr = Coerce(&params->rgvarg[slot], parameters[i], arguments[i]);
    if (FAILED(hr)) {
      if (argumentError != nullptr) *argumentError = static_cast<UINT>(slot);
      return hr;
    }
  }

  // A failure left by an earlier call would otherwise be taken below as this one's.
  ClearRecordedError();
  // Spans every declared parameter, not just those given, so an omitted trailing argument reaches
  // the slot as a default Argument.
  const HRESULT hr = CallSlot(*this, id, std::span(arguments.data(), parameters.size()), result);
  if (SUCCEEDED(hr)) return hr;
  // A recorded failure travels in the exception record, its code in scode; without one the slot's
  // own result goes back unchanged.
  if (auto recorded = TakeRecordedError()) {
    FillException(error, recorded->scode, recorded->description);
    return DISP_E_EXCEPTION;
  }
  return hr;
}

}  // namespace quizzle
