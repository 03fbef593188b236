#pragma once
// The per-user record of registered classes and type libraries, kept in
// DataHome()/automation/registry.ini. Modules call the Register/Unregister functions from their
// DllRegisterServer and DllUnregisterServer; the loader calls the lookups. Nothing here throws.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "automation/mirror/base_types.h"
#include "automation/mirror/guid.h"

namespace quizzle::automation {

struct ClassRecord {
  CLSID clsid;
  std::string progId;                // "Library.Class"; may be empty
  std::filesystem::path modulePath;  // the in-process server
  IID defaultInterface;
};

struct InterfaceRecord {
  IID iid;
  std::string name;
  bool hidden = false;
  bool dual = false;
  bool oleAutomation = false;
};

struct CoclassRecord {
  CLSID clsid;
  std::string name;
  IID defaultInterface;
};

struct TypeLibRecord {
  GUID libid;
  std::string name;
  WORD majorVersion = 0;
  WORD minorVersion = 0;
  std::filesystem::path modulePath;
  std::vector<InterfaceRecord> interfaces;
  std::vector<CoclassRecord> coclasses;
};

std::filesystem::path ClassRegistryFile();
// Why the registry file cannot be written now (naming the file and the reason), or "" when it
// can: what a registration tool says for SELFREG_E_CLASS and SELFREG_E_TYPELIB.
std::string RegistryWriteProblem();

// Replace any earlier record of the same identifier (programmatic identifiers in any case). SELFREG_E_CLASS / SELFREG_E_TYPELIB when
// the file cannot be written.
HRESULT RegisterInprocClass(const ClassRecord& record);
HRESULT RegisterTypeLibrary(const TypeLibRecord& record);
// S_OK also when nothing was registered; the ProgID goes only if it still names this class.
HRESULT UnregisterInprocClass(REFCLSID clsid);
HRESULT UnregisterTypeLibrary(REFGUID libid);

// REGDB_E_CLASSNOTREG when not registered (or the record is damaged).
HRESULT FindClassByProgId(std::string_view progId, CLSID* clsid);
HRESULT FindClass(REFCLSID clsid, ClassRecord* record);
HRESULT FindModuleForClass(REFCLSID clsid, std::filesystem::path* modulePath);
// TYPE_E_LIBNOTREGISTERED when not registered.
HRESULT FindTypeLibrary(REFGUID libid, TypeLibRecord* record);

}  // namespace quizzle::automation
