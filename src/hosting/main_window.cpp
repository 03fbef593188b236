#include "hosting/main_window.h"

#include "automation/ole_text.h"
#include "automation/variant.h"
#include "platform/utf16.h"

namespace quizzle::hosting {
namespace {

enum : DISPID { DISPID_DontSwitchProfiles = 1 };
constexpr DispatchObject::Member WindowMembers[] = {
    {u"DontSwitchProfiles", DISPID_DontSwitchProfiles},
};

}  // namespace

std::span<const DispatchObject::Member> MainWindow::Members() const { return WindowMembers; }

HRESULT MainWindow::Call(DISPID, WORD, std::span<VARIANT> args, VARIANT*) {
  if (args.size() != 2) return DISP_E_BADPARAMCOUNT;
  automation::Variant name, flag;
  if (const HRESULT hr = ArgumentAs(args, 0, VT_BSTR, *name.get()); FAILED(hr)) return hr;
  if (const HRESULT hr = ArgumentAs(args, 1, VT_BOOL, *flag.get()); FAILED(hr)) return hr;
  side_.ProfileLock(platform::ToUtf8(automation::BstrView(V_BSTR(name.get()))), V_BOOL(flag.get()) != VARIANT_FALSE);
  return S_OK;
}

}  // namespace quizzle::hosting
