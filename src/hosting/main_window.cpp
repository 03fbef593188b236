/*
 * Answers plug-ins' late-bound calls on the main-window object. Members supplies the names and
 * ids, and Call acts on an id: the two folder properties go through FolderValue, and
 * DontSwitchProfiles is passed to the HostSide as a ProfileLock.
 */
#include "hosting/main_window.h"

#include "automation/ole_text.h"
#include "automation/variant.h"
#include "platform/utf16.h"

namespace quizzle::hosting {
namespace {

enum : DISPID { DISPID_DontSwitchProfiles = 1, DISPID_TriviaFolder, DISPID_SettingsRoot };
constexpr DispatchObject::Member WindowMembers[] = {
    {u"DontSwitchProfiles", DISPID_DontSwitchProfiles},
    {u"TriviaFolder", DISPID_TriviaFolder},
    {u"SettingsRoot", DISPID_SettingsRoot},
};

HRESULT FolderValue(const std::filesystem::path& folder, std::span<VARIANT> args, VARIANT* result) {
  if (!args.empty()) return DISP_E_BADPARAMCOUNT;
  if (result != nullptr) {
    // Frees what the caller's VARIANT held before it is overwritten, so it must be initialised.
    // Detach then leaves the new string for the caller to free.
    VariantClear(result);
    *result = automation::Variant::FromString(folder.u16string()).Detach();
  }
  return S_OK;
}

}  // namespace

std::span<const DispatchObject::Member> MainWindow::Members() const { return WindowMembers; }

HRESULT MainWindow::Call(DISPID id, WORD, std::span<VARIANT> args, VARIANT* result) {
  if (id == DISPID_TriviaFolder) return FolderValue(folders_.triviaFolder, args, result);
  if (id == DISPID_SettingsRoot) return FolderValue(folders_.settingsRoot, args, result);
  if (args.size() != 2) return DISP_E_BADPARAMCOUNT;
  automation::Variant name, flag;
  // Both arguments are converted before the host is told, so a bad flag fails the call without any
  // effect.
  if (const HRESULT hr = ArgumentAs(args, 0, VT_BSTR, *name.get()); FAILED(hr)) return hr;
  if (const HRESULT hr = ArgumentAs(args, 1, VT_BOOL, *flag.get()); FAILED(hr)) return hr;
  side_.ProfileLock(platform::ToUtf8(automation::BstrView(V_BSTR(name.get()))), V_BOOL(flag.get()) != VARIANT_FALSE);
  return S_OK;
}

}  // namespace quizzle::hosting
