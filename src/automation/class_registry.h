#pragma once
// The per-user record of registered classes, kept in
// DataHome()/quizzle/registry.ini. Modules call the Register/Unregister functions from their
// DllRegisterServer and DllUnregisterServer; the loader calls the lookups. Nothing here throws.
#include <filesystem>
#include <string>
#include <string_view>

#include "automation/mirror/base_types.h"
#include "automation/mirror/guid.h"

namespace quizzle::automation {

struct ClassRecord {
  CLSID clsid;
  std::string progId;                // "Library.Class"; may be empty
  std::filesystem::path modulePath;  // the in-process server
  IID defaultInterface;
};

std::filesystem::path ClassRegistryFile();
// Why the registry file cannot be written now (naming the file and the reason), or "" when it
// can: what a registration tool says for SELFREG_E_CLASS and SELFREG_E_TYPELIB.
std::string RegistryWriteProblem();

// Replaces any earlier record of the same identifier (programmatic identifiers in any case).
// SELFREG_E_CLASS when the file cannot be written.
HRESULT RegisterInprocClass(const ClassRecord& record);
// S_OK also when nothing was registered; the ProgID goes only if it still names this class.
HRESULT UnregisterInprocClass(REFCLSID clsid);

// REGDB_E_CLASSNOTREG when not registered (or the record is damaged).
HRESULT FindClassByProgId(std::string_view progId, CLSID* clsid);
HRESULT FindClass(REFCLSID clsid, ClassRecord* record);
HRESULT FindModuleForClass(REFCLSID clsid, std::filesystem::path* modulePath);

}  // namespace quizzle::automation
