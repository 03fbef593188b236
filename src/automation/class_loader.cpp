/*
 * Turns a class identifier into a live object by loading the shared library that serves the class.
 * CoCreateInstance goes through CoGetClassObject, which asks the registry for the module path,
 * loads the module or reuses the one in a process-wide map, and calls its DllGetClassObject. A
 * thread must have called CoInitialize first, since the count is kept per thread while the map is
 * shared under one mutex. Modules leave the map in CoFreeUnusedLibraries, which also runs when a
 * thread's count returns to zero.
 */
#include "automation/class_loader.h"

#include <dlfcn.h>

#include <exception>
#include <map>
#include <mutex>
#include <new>

#include "automation/class_registry.h"
#include "platform/utf16.h"

namespace quizzle::automation {

namespace {

template <class Function>
Function EntryPoint(void* handle, const char* name) {
  return reinterpret_cast<Function>(dlsym(handle, name));
}

// The modules loaded for classes, by absolute path. Never destroyed: objects may outlive static
// destruction, and their code must stay mapped until the process is gone.
struct LoadedModules {
  // Recursive because module code runs while it is held: a DllGetClassObject that asks for another
  // class re-enters CoGetClassObject on the same thread, and a plain mutex would deadlock.
  std::recursive_mutex mutex;
  std::map<std::filesystem::path, std::unique_ptr<ComponentModule>> byPath;
};

LoadedModules& Loaded() {
  static auto* modules = new LoadedModules;
  return *modules;
}

thread_local int initialisations = 0;

// Accepts 1 to 39 ASCII letters, digits, dots and underscores, not starting with a digit:
// "Quiz.List.1" passes, "1Quiz" does not. Other characters arrive as UTF-8 bytes outside these
// ranges and are refused.
bool IsProgIdText(std::string_view text) {
  constexpr std::size_t kLongest = 39;
  if (text.empty() || text.size() > kLongest || (text.front() >= '0' && text.front() <= '9')) return false;
  for (char c : text) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '.' && c != '_') return false;
  }
  return true;
}

}  // namespace

ComponentModule::ComponentModule(std::filesystem::path path, void* handle) : path_(std::move(path)), handle_(handle) {
  const auto* block = static_cast<const AutomationVersionInfoBlock*>(dlsym(handle, AUTOMATION_VERSION_INFO_SYMBOL));
  // A block with another layout number is ignored, as its fields could not be read reliably. The
  // pointer leads into the module's own memory, so it is valid only until dlclose.
  if (block != nullptr && block->layoutVersion == AUTOMATION_VERSION_INFO_LAYOUT) versionInfo = block;
  DllGetClassObject = EntryPoint<DllGetClassObjectFunction>(handle, "DllGetClassObject");
  DllCanUnloadNow = EntryPoint<DllCanUnloadNowFunction>(handle, "DllCanUnloadNow");
  DllRegisterServer = EntryPoint<DllRegisterServerFunction>(handle, "DllRegisterServer");
  DllUnregisterServer = EntryPoint<DllUnregisterServerFunction>(handle, "DllUnregisterServer");
}

ComponentModule::~ComponentModule() { dlclose(handle_); }

std::unique_ptr<ComponentModule> LoadComponentModule(const std::filesystem::path& path, std::string* error) {
  std::error_code ignored;
  // An absolute path, so a bare file name means the file here rather than a library search.
  std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
  // The error_code overload returns an empty path on failure; the path as given is then tried.
  if (absolute.empty()) absolute = path;
  // RTLD_LOCAL keeps two modules' same-named symbols apart.
  void* handle = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    if (error != nullptr) {
      const char* reason = dlerror();
      *error = reason != nullptr ? reason : "the module could not be loaded";
    }
    return nullptr;
  }
  // The constructor is private and open to this friend only, so std::make_unique could not call
  // it.
  return std::unique_ptr<ComponentModule>(new ComponentModule(std::move(absolute), handle));
}

}  // namespace quizzle::automation

using quizzle::automation::ComponentModule;

HRESULT CoInitialize(void* reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

// The old count decides: 0 gives S_OK, 1 or more gives S_FALSE. Both raise it, so an S_FALSE call
// needs its own CoUninitialize too.
HRESULT CoInitializeEx(void*, DWORD) { return quizzle::automation::initialisations++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  auto& count = quizzle::automation::initialisations;
  // Calls beyond the matching number do nothing, so the count never goes negative.
  if (count > 0 && --count == 0) CoFreeUnusedLibraries();
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid) {
  if (progId == nullptr || clsid == nullptr) return E_INVALIDARG;
  try {
    std::u16string_view text(progId);
    const std::string name = quizzle::platform::ToUtf8(text);
    if (!quizzle::automation::IsProgIdText(name)) return CO_E_CLASSSTRING;
    return quizzle::automation::FindClassByProgId(name, clsid);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (quizzle::automation::initialisations == 0) return CO_E_NOTINITIALIZED;
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;  // in-process servers only
  std::filesystem::path modulePath;
  const HRESULT found = quizzle::automation::FindModuleForClass(clsid, &modulePath);
  if (FAILED(found)) return found;
  try {
    auto& loaded = quizzle::automation::Loaded();
    // Held through the DllGetClassObject call, so another thread cannot unload the module between
    // lookup and use.
    std::lock_guard lock(loaded.mutex);
    std::unique_ptr<ComponentModule>& module = loaded.byPath[modulePath];
    if (module == nullptr) module = quizzle::automation::LoadComponentModule(modulePath, nullptr);
    if (module == nullptr) {
      // The lookup by operator[] created an empty entry; it must go, because CoFreeUnusedLibraries
      // dereferences entries without a null check.
      loaded.byPath.erase(modulePath);
      return CO_E_DLLNOTFOUND;
    }
    if (module->DllGetClassObject == nullptr) return CO_E_ERRORINDLL;
    return module->DllGetClassObject(clsid, iid, object);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  IClassFactory* factory = nullptr;
  HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  hr = factory->CreateInstance(nullptr, iid, object);
  // The factory was needed for this one call; its reference is given back whether or not creation
  // succeeded.
  factory->Release();
  return hr;
}

void CoFreeUnusedLibraries() {
  auto& loaded = quizzle::automation::Loaded();
  std::lock_guard lock(loaded.mutex);
  // Erasing an entry destroys its ComponentModule and so closes the library. A module that does
  // not export DllCanUnloadNow cannot be asked and stays loaded.
  std::erase_if(loaded.byPath, [](const auto& entry) {
    const ComponentModule& module = *entry.second;
    return module.DllCanUnloadNow != nullptr && module.DllCanUnloadNow() == S_OK;
  });
}
