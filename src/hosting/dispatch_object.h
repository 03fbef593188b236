#pragma once
// The host's own automation objects: reference counting, IDispatch and a members table, so each
// object only says which names it has and what a call to one does.
#include <atomic>
#include <span>
#include <string_view>

#include "automation/com_runtime.h"

namespace quizzle::hosting {

class DispatchObject : public IDispatch {
 public:
  struct Member {
    std::u16string_view name;  // matched without regard to case, as late-bound callers expect
    DISPID id;
  };

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* error, UINT* badArgument) override;

 protected:
  DispatchObject() = default;
  virtual ~DispatchObject() = default;
  virtual std::span<const Member> Members() const = 0;
  // `args` are in the order the caller wrote them. `result` may be null.
  virtual HRESULT Call(DISPID id, WORD flags, std::span<VARIANT> args, VARIANT* result) = 0;

 private:
  std::atomic<ULONG> references_{1};
};

// Reads argument `index` as `type`, converting what can be converted (a number given as text, a
// by-reference value). DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW when it cannot.
HRESULT ArgumentAs(std::span<VARIANT> args, std::size_t index, VARTYPE type, VARIANT& converted);

}  // namespace quizzle::hosting
