/*
 * Loads a component module, checks that it may be asked to register itself, and calls the matching
 * entry point. The result starts as CannotLoad and is changed step by step, so each early return
 * reports the first check that failed. No entry point runs until every check has passed.
 */
#include "automation/self_registration_call.h"

#include "automation/class_loader.h"

namespace quizzle::automation {

SelfRegistrationResult CallSelfRegistration(const std::filesystem::path& module, bool unregister) {
  SelfRegistrationResult result{SelfRegistration::CannotLoad, module, S_OK, {}};
  const auto loaded = LoadComponentModule(module, &result.detail);
  if (loaded == nullptr) return result;
  result.module = loaded->path();
  if (loaded->versionInfo == nullptr) {
    result.outcome = SelfRegistration::NoVersionInfo;
    return result;
  }
  if (!IsSelfRegistering(*loaded->versionInfo)) {
    result.outcome = SelfRegistration::NotMarked;
    return result;
  }
  const auto entry = unregister ? loaded->DllUnregisterServer : loaded->DllRegisterServer;
  if (entry == nullptr) {
    result.outcome = SelfRegistration::NoEntryPoint;
    return result;
  }
  // Registration code may use COM, so the call is bracketed by initialising and uninitialising it
  // on this thread.
  CoInitialize(nullptr);
  result.result = entry();
  CoUninitialize();
  result.outcome = FAILED(result.result) ? SelfRegistration::EntryPointFailed : SelfRegistration::Done;
  return result;
}

}  // namespace quizzle::automation
