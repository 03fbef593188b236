#pragma once
// Host objects of the test's own: a bot object and a main window, callable by name, that record
// every call the plug-in makes on them.
#include <atomic>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "automation/com_runtime.h"

namespace quizzle::testing {

struct HostCall {
  std::u16string member;
  std::int32_t colour = 0;  // addchat only
  std::u16string text;      // addchat, Send, DontSwitchProfiles (the name)
  bool flag = false;        // DontSwitchProfiles only
  bool operator==(const HostCall&) const = default;
};

// A dispatch object with the members of the host's bot object and main window.
class RecordingHostObject final : public IDispatch {
 public:
  RecordingHostObject() = default;

  std::vector<HostCall> calls;
  std::optional<std::u16string> profile = u"Main";  // nullopt: Profile gives no value
  std::set<std::u16string> failing;                 // members that report an error
  std::set<std::u16string> missing;                 // members the object lacks

  std::vector<std::u16string> Lines() const;  // addchat texts
  std::vector<std::u16string> Sent() const;   // Send texts
  ULONG References() const { return references_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }  // owned by the test
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* error, UINT* argumentError) override;

 private:
  std::atomic<ULONG> references_{1};
};

}  // namespace quizzle::testing
