/*
 * Stands in for a real automation object in the tests of late-bound calls and safe arrays. A
 * caller first turns a member name into an identifier with GetIDsOfNames, then passes it to
 * Invoke, which stores the call before acting on it. Tests afterwards read the stored calls and
 * the reference count.
 */
#pragma once
// An automation object of the tests' own: counts its references and records every call with
// the arguments exactly as they arrived. Members: "Record" (a method that also writes 42 through
// a by-reference VT_I4 last argument), "Fail" (reports an exception) and "Name" (a property).
#include <string_view>
#include <vector>

#include "automation/com_runtime.h"
#include "automation/ole_text.h"
#include "automation/variant.h"

class FakeDispatch final : public IDispatch {
 public:
  static constexpr DISPID kRecord = 1, kFail = 2, kName = 3;

  struct Call {
    DISPID member;
    WORD flags;
    std::vector<quizzle::automation::Variant> argsAsReceived;
  };

  ULONG references() const { return references_; }
  const std::vector<Call>& calls() const { return calls_; }

  // Success adds a reference that the caller must release; a refused interface leaves the count
  // alone and nulls the output.
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    if (iid != IID_IUnknown && iid != IID_IDispatch) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    *object = static_cast<IDispatch*>(this);
    return S_OK;
  }
  // Lives on the test's stack: the count is only observed.
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override { return --references_; }
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Matches a single name, with exact case. A request for more than one name, which would include
  // argument names, ends as unknown.
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    static constexpr struct {
      std::u16string_view name;
      DISPID id;
    } kMembers[] = {{u"Record", kRecord}, {u"Fail", kFail}, {u"Name", kName}};
    for (const auto& member : kMembers) {
      if (count == 1 && reinterpret_cast<const char16_t*>(names[0]) == member.name) {
        ids[0] = member.id;
        return S_OK;
      }
    }
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* error,
                      UINT*) override {
    Call call{member, flags, {}};
    for (UINT i = 0; i < params->cArgs; ++i) {
      // Copied because the caller's arguments need not outlive the call. A by-reference argument
      // keeps its pointer, so the stored copy refers to the same variable and not to a snapshot of
      // its value.
      quizzle::automation::Variant copy;
      VariantCopy(copy.get(), &params->rgvarg[i]);
      call.argsAsReceived.push_back(std::move(copy));
    }
    // Stored ahead of the switch, so calls that go on to fail are recorded too.
    calls_.push_back(std::move(call));
    switch (member) {
      case kRecord:
        // Arguments arrive in reverse, so index 0 is the last one the caller wrote.
        if (params->cArgs > 0 && params->rgvarg[0].vt == (VT_I4 | VT_BYREF)) *params->rgvarg[0].plVal = 42;
        return S_OK;
      case kFail:
        if (error != nullptr) {
          // The strings pass to the caller, who has to free them.
          error->bstrSource = quizzle::automation::AllocBstr(u"FakeDispatch");
          error->bstrDescription = quizzle::automation::AllocBstr(u"The fake failed on purpose.");
          error->scode = E_FAIL;
        }
        return DISP_E_EXCEPTION;
      case kName:
        // Any flags without the property-get bit are refused, so the name cannot be called as a
        // plain method.
        if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
        if (result != nullptr) {
          result->vt = VT_BSTR;
          result->bstrVal = quizzle::automation::AllocBstr(u"fake");
        }
        return S_OK;
      default: return DISP_E_MEMBERNOTFOUND;
    }
  }

 private:
  // The first reference stands for the test's own, so a balanced test ends at 1 again.
  ULONG references_ = 1;
  std::vector<Call> calls_;
};
