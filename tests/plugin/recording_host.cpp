/*
 * Answers late-bound calls through a fake IDispatch and keeps a log of them for tests to compare.
 * A caller first turns a name into a number with GetIDsOfNames, then passes that number to Invoke,
 * which checks the arguments, appends a HostCall to `calls` and only then reports success or a
 * scripted error. Lines and Sent filter that same log, so they include calls that were refused
 * through `failing`. The `missing` set acts on the name lookup alone.
 */
#include "recording_host.h"

#include <array>
#include <string_view>

#include "automation/ole_text.h"
#include "automation/variant.h"

namespace quizzle::testing {
namespace {

using automation::AllocBstr;
using automation::BstrView;

// A member's dispatch number is its index here plus one (addchat 1, Profile 3); GetIDsOfNames and
// Invoke both depend on this order.
constexpr std::array<std::u16string_view, 4> MemberNames = {u"addchat", u"Send", u"Profile", u"DontSwitchProfiles"};

// Converts into a second variant, so the caller's argument stays as it was. The marker text keeps
// a failed conversion distinct from an empty string.
std::u16string TextOf(VARIANT& value) {
  automation::Variant text;
  if (FAILED(VariantChangeType(text.get(), &value, 0, VT_BSTR))) return u"<not text>";
  return std::u16string(BstrView(V_BSTR(text.get())));
}

LONG NumberOf(VARIANT& value) {
  VARIANT number;
  VariantInit(&number);
  if (FAILED(VariantChangeType(&number, &value, 0, VT_I4))) return -1;
  return V_I4(&number);
}

}  // namespace

std::vector<std::u16string> RecordingHostObject::Lines() const {
  std::vector<std::u16string> lines;
  for (const HostCall& call : calls) {
    if (call.member == u"addchat") lines.push_back(call.text);
  }
  return lines;
}

std::vector<std::u16string> RecordingHostObject::Sent() const {
  std::vector<std::u16string> sent;
  for (const HostCall& call : calls) {
    if (call.member == u"Send") sent.push_back(call.text);
  }
  return sent;
}

HRESULT STDMETHODCALLTYPE RecordingHostObject::QueryInterface(REFIID riid, void** object) {
  if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_IDispatch)) {
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE RecordingHostObject::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE RecordingHostObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  *info = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE RecordingHostObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  // Exact names: the plug-in must call the members as the host spells them.
  const std::u16string_view wanted = automation::OleStringView(names[0]);
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  for (std::size_t i = 0; i < MemberNames.size(); ++i) {
    if (MemberNames[i] == wanted && !missing.contains(std::u16string(wanted))) {
      ids[0] = static_cast<DISPID>(i + 1);
      // Names after the first stand for parameters, and none are known here, so a longer request
      // fails although ids[0] is set.
      return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT STDMETHODCALLTYPE RecordingHostObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                                      VARIANT* result, EXCEPINFO* error, UINT*) {
  if (id < 1 || id > static_cast<DISPID>(MemberNames.size())) return DISP_E_MEMBERNOTFOUND;
  const std::u16string member(MemberNames[static_cast<std::size_t>(id - 1)]);
  // Arguments arrive last first.
  auto argument = [&](UINT i) -> VARIANT& { return params->rgvarg[params->cArgs - 1 - i]; };
  HostCall call{member, 0, u"", false};
  if (member == u"addchat") {
    // Types must match exactly: a VT_I2 colour is refused, not converted, and leaves no entry in
    // the log.
    if (params->cArgs != 2 || V_VT(&argument(0)) != VT_I4 || V_VT(&argument(1)) != VT_BSTR) return DISP_E_TYPEMISMATCH;
    call.colour = NumberOf(argument(0));
    call.text = TextOf(argument(1));
  } else if (member == u"Send") {
    if (params->cArgs != 1 || V_VT(&argument(0)) != VT_BSTR) return DISP_E_TYPEMISMATCH;
    call.text = TextOf(argument(0));
  } else if (member == u"DontSwitchProfiles") {
    if (params->cArgs != 2 || V_VT(&argument(0)) != VT_BSTR || V_VT(&argument(1)) != VT_BOOL)
      return DISP_E_TYPEMISMATCH;
    call.text = TextOf(argument(0));
    // VARIANT_TRUE is -1, so a flag passed as 1 is recorded as false.
    call.flag = V_BOOL(&argument(1)) == VARIANT_TRUE;
  } else if ((flags & DISPATCH_PROPERTYGET) == 0 || params->cArgs != 0) {
    return DISP_E_MEMBERNOTFOUND;
  }
  calls.push_back(call);
  if (failing.contains(member)) {
    if (error != nullptr) {
      *error = EXCEPINFO{};
      error->bstrDescription = AllocBstr(u"host refused " + member);
      error->scode = E_FAIL;
    }
    return DISP_E_EXCEPTION;
  }
  // Without a profile the call still succeeds, and the result stays VT_EMPTY.
  if (member == u"Profile" && result != nullptr) {
    VariantInit(result);
    if (profile) {
      V_VT(result) = VT_BSTR;
      V_BSTR(result) = AllocBstr(*profile);
    }
  }
  return S_OK;
}

}  // namespace quizzle::testing
