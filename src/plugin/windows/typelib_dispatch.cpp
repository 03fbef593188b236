// By-name calls on clsPlugin go through the type library built into this module, so the names,
// the dispatch identifiers and the argument coercions are exactly those the library declares.
#include <windows.h>

#include <atomic>

#include "plugin/cls_plugin.h"
#include "plugin/module_file.h"

namespace quizzle {
namespace {

// Loaded on first use and kept until the module is unloaded; every object shares it.
std::atomic<ITypeInfo*> cachedTypeInfo{nullptr};

HRESULT LoadPluginTypeInfo(ITypeInfo** info) noexcept {
  std::wstring moduleFile;
  try {
    moduleFile = ThisModuleFile().wstring();
  } catch (...) {
    return TYPE_E_CANTLOADLIBRARY;
  }
  ITypeLib* library = nullptr;
  HRESULT hr = LoadTypeLibEx(moduleFile.c_str(), REGKIND_NONE, &library);
  if (FAILED(hr)) return hr;
  hr = library->GetTypeInfoOfGuid(ids::IID__clsPlugin, info);
  library->Release();
  return hr;
}

// The shared type information, without a reference of its own for the caller.
HRESULT PluginTypeInfo(ITypeInfo** info) noexcept {
  *info = cachedTypeInfo.load();
  if (*info != nullptr) return S_OK;
  ITypeInfo* loaded = nullptr;
  const HRESULT hr = LoadPluginTypeInfo(&loaded);
  if (FAILED(hr)) return hr;
  ITypeInfo* expected = nullptr;
  if (cachedTypeInfo.compare_exchange_strong(expected, loaded)) {
    *info = loaded;
  } else {
    loaded->Release();  // another thread was first
    *info = expected;
  }
  return S_OK;
}

}  // namespace

HRESULT STDMETHODCALLTYPE clsPlugin::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE clsPlugin::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  const HRESULT hr = PluginTypeInfo(info);
  if (SUCCEEDED(hr)) (*info)->AddRef();
  return hr;
}

HRESULT STDMETHODCALLTYPE clsPlugin::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (!IsEqualGUID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  ITypeInfo* info = nullptr;
  const HRESULT hr = PluginTypeInfo(&info);
  if (FAILED(hr)) return hr;
  return DispGetIDsOfNames(info, names, count, ids);
}

HRESULT STDMETHODCALLTYPE clsPlugin::Invoke(DISPID member, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                                            VARIANT* result, EXCEPINFO* error, UINT* argumentError) {
  if (!IsEqualGUID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  ITypeInfo* info = nullptr;
  const HRESULT hr = PluginTypeInfo(&info);
  if (FAILED(hr)) return hr;
  // A failing operation leaves its error information for the dispatcher to turn into EXCEPINFO;
  // none may linger from an earlier call.
  SetErrorInfo(0, nullptr);
  return DispInvoke(static_cast<_clsPlugin*>(this), info, member, flags, params, result, error, argumentError);
}

}  // namespace quizzle

// Unloading by FreeLibrary gives the shared type information back; at process exit the system
// reclaims everything and calling into other modules is no longer safe.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    if (ITypeInfo* info = quizzle::cachedTypeInfo.exchange(nullptr)) info->Release();
  }
  return TRUE;
}
