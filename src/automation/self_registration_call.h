#pragma once
// Asking a component module to register (or unregister) itself, as a registration tool or a host
// does: the module must carry the self-registering marker in its version information, which is
// read before its registration entry point is called (after loading, which runs its static
// constructors).
#include <filesystem>
#include <string>

#include "automation/mirror/base_types.h"

namespace quizzle::automation {

enum class SelfRegistration {
  Done,
  CannotLoad,        // `detail` holds the loader's reason
  NoVersionInfo,     // nothing says the module registers itself
  NotMarked,         // its version information lacks "OLESelfRegister"
  NoEntryPoint,      // DllRegisterServer / DllUnregisterServer missing
  EntryPointFailed,  // `result` holds what it returned
};

struct SelfRegistrationResult {
  SelfRegistration outcome;
  std::filesystem::path module;  // as loaded (canonical) when it could be loaded
  HRESULT result = S_OK;
  std::string detail;
};

SelfRegistrationResult CallSelfRegistration(const std::filesystem::path& module, bool unregister);

}  // namespace quizzle::automation
