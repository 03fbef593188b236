#pragma once
// The host's two objects as a test host offers them: dispatch objects that take their members
// by name, check that every argument arrives with the variant type a host passes, and record
// what the plug-in asked for.
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

namespace quizzle::wine_test {

struct ChatLine {
  long colour;
  std::wstring text;
};

class RecordingHost final : public IDispatch {
 public:
  // The bot answers to addchat, Profile (giving `profile`) and Send; the main window to
  // DontSwitchProfiles.
  enum class Role { Bot, MainWindow };
  RecordingHost(Role role, std::wstring profile = {});

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* error, UINT* argumentError) override;

  // References held by others than the test itself.
  ULONG OtherReferences() const { return references_ - 1; }

  std::vector<ChatLine> chat;          // addchat calls
  std::vector<std::wstring> sent;      // Send calls
  std::vector<std::wstring> calls;     // DontSwitchProfiles calls, "name,flag"
  std::vector<std::wstring> mistakes;  // arguments of the wrong type or count

 private:
  Role role_;
  std::wstring profile_;
  ULONG references_ = 1;
};

}  // namespace quizzle::wine_test
