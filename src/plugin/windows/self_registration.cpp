// DllRegisterServer, DllUnregisterServer and DllInstall: the type library, the class and its
// programmatic identifier, recorded machine-wide when this user may write there, otherwise for
// this user only; DllInstall lets the user choose.
#include <windows.h>
#include <olectl.h>

#include <new>
#include <string>
#include <vector>

#include "plugin/module_file.h"
#include "plugin/cls_plugin_interface.h"
#include "platform/windows/wide_text.h"

// The system exports these, but the cross-compiler's headers do not declare them.
extern "C" HRESULT WINAPI RegisterTypeLibForUser(ITypeLib* library, OLECHAR* path, OLECHAR* helpFolder);
extern "C" HRESULT WINAPI UnRegisterTypeLibForUser(REFGUID library, WORD major, WORD minor, LCID locale, SYSKIND kind);

namespace {

using namespace quizzle;

#ifdef _WIN64
constexpr SYSKIND ThisSysKind = SYS_WIN64;
constexpr REGSAM OtherView = KEY_WOW64_32KEY;
#else
constexpr SYSKIND ThisSysKind = SYS_WIN32;
constexpr REGSAM OtherView = KEY_WOW64_64KEY;  // ignored on 32-bit Windows, which has one view
#endif

// Where classes are recorded for everyone or for one user, and how the type library goes there.
struct Scope {
  HKEY root;
  HRESULT (*registerTypeLib)(ITypeLib*, const std::wstring& path);
  HRESULT (*unregisterTypeLib)();
};

constexpr wchar_t ClassesKey[] = L"Software\\Classes";

const Scope MachineScope{
    HKEY_LOCAL_MACHINE,
    [](ITypeLib* library, const std::wstring& path) {
      return RegisterTypeLib(library, const_cast<OLECHAR*>(path.c_str()), nullptr);
    },
    [] {
      return UnRegisterTypeLib(ids::LIBID_Quizzle, ids::TypeLibMajor, ids::TypeLibMinor, LOCALE_NEUTRAL, ThisSysKind);
    },
};
const Scope UserScope{
    HKEY_CURRENT_USER,
    [](ITypeLib* library, const std::wstring& path) {
      return RegisterTypeLibForUser(library, const_cast<OLECHAR*>(path.c_str()), nullptr);
    },
    [] {
      return UnRegisterTypeLibForUser(ids::LIBID_Quizzle, ids::TypeLibMajor, ids::TypeLibMinor, LOCALE_NEUTRAL,
                                      ThisSysKind);
    },
};

std::wstring GuidText(REFGUID guid) {
  wchar_t text[40] = {};
  StringFromGUID2(guid, text, 40);
  return text;
}

std::wstring ProgIdKey() { return platform::Wide(ids::ProgId); }
std::wstring ClassKey() { return L"CLSID\\" + GuidText(ids::CLSID_clsPlugin); }
std::wstring TypeLibKey() { return L"TypeLib\\" + GuidText(ids::LIBID_Quizzle); }

// One registry value to write below the scope's classes key, or a key that only has to exist.
struct Entry {
  std::wstring key;
  const wchar_t* name;  // null: the key's default value
  std::wstring value;
  bool keyOnly = false;
};

std::vector<Entry> ClassEntries(const std::wstring& modulePath) {
  const std::wstring progId = ProgIdKey();
  const std::wstring classKey = ClassKey();
  return {
      {progId, nullptr, progId},
      {progId + L"\\CLSID", nullptr, GuidText(ids::CLSID_clsPlugin)},
      {classKey, nullptr, progId},
      {classKey + L"\\InprocServer32", nullptr, modulePath},
      {classKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
      {classKey + L"\\ProgID", nullptr, progId},
      {classKey + L"\\TypeLib", nullptr, GuidText(ids::LIBID_Quizzle)},
      {classKey + L"\\VERSION", nullptr,
       std::to_wstring(ids::TypeLibMajor) + L"." + std::to_wstring(ids::TypeLibMinor)},
      {classKey + L"\\Programmable", nullptr, L"", true},
  };
}

std::wstring Below(const std::wstring& key) { return std::wstring(ClassesKey) + L"\\" + key; }

LSTATUS Write(HKEY root, const Entry& entry) {
  const std::wstring key = Below(entry.key);
  if (entry.keyOnly) {
    HKEY created = nullptr;
    const LSTATUS status = RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr);
    if (status == ERROR_SUCCESS) RegCloseKey(created);
    return status;
  }
  return RegSetKeyValueW(root, key.c_str(), entry.name, REG_SZ, entry.value.c_str(),
                         static_cast<DWORD>((entry.value.size() + 1) * sizeof(wchar_t)));
}

bool Exists(HKEY root, const std::wstring& key, REGSAM view = 0) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, Below(key).c_str(), 0, KEY_READ | view, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

// Removes the key and everything below it; a key that is not there is already removed.
bool RemoveTree(HKEY root, const std::wstring& key) {
  const LSTATUS status = RegDeleteTreeW(root, Below(key).c_str());
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool MayWriteForEveryone() {
  HKEY classes = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, ClassesKey, 0, KEY_CREATE_SUB_KEY | KEY_SET_VALUE, &classes) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(classes);
  return true;
}

// The class keys belong to this bitness's view of the registry, but 64-bit Windows shares the
// ProgID key between both views: it stays while the module of the other bitness is registered.
HRESULT UnregisterFrom(const Scope& scope) {
  HRESULT result = S_OK;
  if (Exists(scope.root, TypeLibKey()) && FAILED(scope.unregisterTypeLib())) result = SELFREG_E_TYPELIB;
  if (!RemoveTree(scope.root, ClassKey())) result = SELFREG_E_CLASS;
  if (!Exists(scope.root, ClassKey(), OtherView) && !RemoveTree(scope.root, ProgIdKey())) result = SELFREG_E_CLASS;
  return result;
}

HRESULT RegisterIn(const Scope& scope, const std::wstring& modulePath) {
  ITypeLib* library = nullptr;
  if (FAILED(LoadTypeLibEx(modulePath.c_str(), REGKIND_NONE, &library))) return SELFREG_E_TYPELIB;
  const HRESULT typeLib = scope.registerTypeLib(library, modulePath);
  library->Release();
  if (FAILED(typeLib)) return SELFREG_E_TYPELIB;
  for (const Entry& entry : ClassEntries(modulePath)) {
    if (Write(scope.root, entry) != ERROR_SUCCESS) {
      UnregisterFrom(scope);  // leave no half-made class behind
      return SELFREG_E_CLASS;
    }
  }
  return S_OK;
}

// The module's own file cannot be named, or memory ran out: the failure as the entry points say it.
template <class Registration>
HRESULT Guarded(Registration&& registration) noexcept {
  try {
    return registration();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return SELFREG_E_CLASS;
  }
}

// Everyone's when this user may write there (an administrator), the user's own otherwise.
const Scope& DefaultScope() { return MayWriteForEveryone() ? MachineScope : UserScope; }

HRESULT UnregisterEverywhere() {
  const HRESULT machine = UnregisterFrom(MachineScope);
  const HRESULT user = UnregisterFrom(UserScope);
  return FAILED(machine) ? machine : user;
}

}  // namespace

// regsvr32 /n /i:user registers for the current user alone, even an administrator;
// /n /i:machine for everyone. /i with nothing after it chooses as DllRegisterServer does, and /u
// with /i unregisters from the scope named (from both when none is).
STDAPI DllInstall(BOOL install, LPCWSTR commandLine) {
  const wchar_t* const scope = commandLine != nullptr ? commandLine : L"";
  const Scope* named = nullptr;
  if (_wcsicmp(scope, L"user") == 0) {
    named = &UserScope;
  } else if (_wcsicmp(scope, L"machine") == 0) {
    named = &MachineScope;
  } else if (*scope != L'\0') {
    return E_INVALIDARG;
  }
  if (install) return Guarded([&] { return RegisterIn(named ? *named : DefaultScope(), ThisModuleFile().wstring()); });
  return Guarded([&] { return named ? UnregisterFrom(*named) : UnregisterEverywhere(); });
}

STDAPI DllRegisterServer() { return DllInstall(TRUE, nullptr); }

STDAPI DllUnregisterServer() { return DllInstall(FALSE, nullptr); }
