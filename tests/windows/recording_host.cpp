/*
 * Stands in for the host's objects in tests: it resolves member names to numbers, checks each
 * call's arguments, and records the call or the mistake. A caller first passes a name to
 * GetIDsOfNames, which finds it in a table filtered by the object's role, then hands the number to
 * Invoke. Invoke checks the call's kind and variant types before reading a value, so the argument
 * helpers run in that order. Accepted calls land in the public vectors, which a test reads
 * afterwards.
 */
#include "recording_host.h"

#include <array>
#include <string_view>

namespace quizzle::wine_test {
namespace {

enum : DISPID { AddChat = 1, Profile, Send, DontSwitchProfiles };

struct Member {
  const wchar_t* name;
  DISPID id;
  RecordingHost::Role role;
};

constexpr std::array<Member, 4> Members = {{
    {L"addchat", AddChat, RecordingHost::Role::Bot},
    {L"Profile", Profile, RecordingHost::Role::Bot},
    {L"Send", Send, RecordingHost::Role::Bot},
    {L"DontSwitchProfiles", DontSwitchProfiles, RecordingHost::Role::MainWindow},
}};

// A null BSTR is a valid empty string, so it gives empty text; taking the length from SysStringLen
// keeps embedded nulls.
std::wstring Text(BSTR text) { return text == nullptr ? std::wstring() : std::wstring(text, SysStringLen(text)); }

// Whether the arguments, in the order the caller wrote them (the dispatch convention stores them
// reversed), have exactly the variant types `types`.
bool ArgumentsAre(const DISPPARAMS* params, std::initializer_list<VARTYPE> types) {
  if (params == nullptr || params->cArgs != types.size() || params->cNamedArgs != 0) return false;
  UINT i = params->cArgs;
  // With two arguments, the first type is compared with rgvarg[1] and the second with rgvarg[0].
  // The match is exact, so a VT_BYREF variant or a convertible type fails.
  for (VARTYPE type : types) {
    if (V_VT(&params->rgvarg[--i]) != type) return false;
  }
  return true;
}

// Valid only for naturalIndex below cArgs, as the unsigned subtraction would wrap otherwise;
// callers run ArgumentsAre first.
const VARIANT& Argument(const DISPPARAMS* params, UINT naturalIndex) {
  return params->rgvarg[params->cArgs - 1 - naturalIndex];
}

}  // namespace

RecordingHost::RecordingHost(Role role, std::wstring profile) : role_(role), profile_(std::move(profile)) {}

HRESULT STDMETHODCALLTYPE RecordingHost::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_IDispatch)) {
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE RecordingHost::AddRef() { return ++references_; }
// The test owns the object on the stack; the last reference is never the plug-in's.
ULONG STDMETHODCALLTYPE RecordingHost::Release() { return --references_; }

HRESULT STDMETHODCALLTYPE RecordingHost::GetTypeInfoCount(UINT* count) {
  *count = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE RecordingHost::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE RecordingHost::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (count != 1) return DISP_E_UNKNOWNNAME;
  for (const Member& member : Members) {
    // Names match without regard to case, as is usual for dispatch members, so "AddChat" finds
    // "addchat".
    if (member.role == role_ && _wcsicmp(member.name, names[0]) == 0) {
      ids[0] = member.id;
      return S_OK;
    }
  }
  ids[0] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

HRESULT STDMETHODCALLTYPE RecordingHost::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                                VARIANT* result, EXCEPINFO*, UINT*) {
  // Records the mistake for the test as well as returning a failure, so it shows even if the
  // caller ignores the result.
  const auto mistake = [&](std::wstring_view what) {
    mistakes.push_back(std::wstring(what));
    return DISP_E_TYPEMISMATCH;
  };
  switch (member) {
    case AddChat:
      if (!(flags & DISPATCH_METHOD) || !ArgumentsAre(params, {VT_I4, VT_BSTR})) {
        return mistake(L"addchat wants (VT_I4 colour, VT_BSTR text)");
      }
      chat.push_back({V_I4(&Argument(params, 0)), Text(V_BSTR(&Argument(params, 1)))});
      return S_OK;
    case Send:
      if (!(flags & DISPATCH_METHOD) || !ArgumentsAre(params, {VT_BSTR})) return mistake(L"Send wants (VT_BSTR)");
      sent.push_back(Text(V_BSTR(&Argument(params, 0))));
      return S_OK;
    case Profile:
      if (!(flags & DISPATCH_PROPERTYGET) || !ArgumentsAre(params, {}) || result == nullptr) {
        return mistake(L"Profile is read as a property without arguments");
      }
      V_VT(result) = VT_BSTR;
      // The caller owns this new string and frees it, normally with VariantClear.
      V_BSTR(result) = SysAllocStringLen(profile_.data(), static_cast<UINT>(profile_.size()));
      return S_OK;
    case DontSwitchProfiles:
      if (!(flags & DISPATCH_METHOD) || !ArgumentsAre(params, {VT_BSTR, VT_BOOL})) {
        return mistake(L"DontSwitchProfiles wants (VT_BSTR name, VT_BOOL flag)");
      }
      // VARIANT_TRUE is -1, so a flag passed as 1 is recorded as "name,False".
      calls.push_back(Text(V_BSTR(&Argument(params, 0))) +
                      (V_BOOL(&Argument(params, 1)) == VARIANT_TRUE ? L",True" : L",False"));
      return S_OK;
    default: return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace quizzle::wine_test
