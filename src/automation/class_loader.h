#pragma once
// Finding, loading and unloading the modules that serve registered classes, under the
// runtime's own function names. Modules stay loaded until CoFreeUnusedLibraries finds that
// they hold no objects.
#include <filesystem>
#include <memory>
#include <string>

#include "automation/mirror/base_types.h"
#include "automation/mirror/guid.h"
#include "automation/mirror/interfaces.h"
#include "automation/version_info.h"

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

// Counts per thread: S_OK for the first call on a thread, S_FALSE for further ones.
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, DWORD concurrencyModel);
void CoUninitialize();
// REGDB_E_CLASSNOTREG for a name nobody registered, CO_E_CLASSSTRING for one that is no name.
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
// CO_E_NOTINITIALIZED before CoInitialize; REGDB_E_CLASSNOTREG when the class or its module
// file is not registered, CO_E_DLLNOTFOUND when the module cannot be loaded, CO_E_ERRORINDLL
// when it lacks DllGetClassObject.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* serverInfo, REFIID iid, void** object);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
void CoFreeUnusedLibraries();

namespace quizzle::automation {

using DllGetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();

// A loaded module and its entry points, each null when the module does not export it. The
// module stays loaded as long as this object lives.
class ComponentModule {
 public:
  ComponentModule(const ComponentModule&) = delete;
  ComponentModule& operator=(const ComponentModule&) = delete;
  ~ComponentModule();

  const std::filesystem::path& path() const { return path_; }
  const AutomationVersionInfoBlock* versionInfo = nullptr;  // null also for an unknown layout
  DllGetClassObjectFunction DllGetClassObject = nullptr;
  DllCanUnloadNowFunction DllCanUnloadNow = nullptr;
  DllRegisterServerFunction DllRegisterServer = nullptr;
  DllUnregisterServerFunction DllUnregisterServer = nullptr;

 private:
  friend std::unique_ptr<ComponentModule> LoadComponentModule(const std::filesystem::path&, std::string*);
  ComponentModule(std::filesystem::path path, void* handle);
  std::filesystem::path path_;
  void* handle_;
};

// Null when the file cannot be loaded; `error` (may be null) then gets the loader's reason.
std::unique_ptr<ComponentModule> LoadComponentModule(const std::filesystem::path& path, std::string* error);

}  // namespace quizzle::automation
