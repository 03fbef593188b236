/*
 * Hands out new clsPlugin objects through the standard class-factory calls. The one static factory
 * is reached through TheClassFactory, and LockServer passes the host's locks on to the module's
 * count.
 */
#include "plugin/class_factory.h"

#include <new>

#include "plugin/cls_plugin.h"
#include "plugin/module_lifetime.h"

namespace quizzle {

HRESULT STDMETHODCALLTYPE ClassFactory::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_IClassFactory)) {
    *object = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

// The factory is static: its references do not count; LockServer keeps the module loaded.
ULONG STDMETHODCALLTYPE ClassFactory::AddRef() { return 2; }
ULONG STDMETHODCALLTYPE ClassFactory::Release() { return 1; }

HRESULT STDMETHODCALLTYPE ClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  // The plug-in object cannot be made part of an outer object.
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  clsPlugin* plugin = new (std::nothrow) clsPlugin();
  if (plugin == nullptr) return E_OUTOFMEMORY;
  const HRESULT hr = plugin->QueryInterface(riid, object);
  // The object starts with one reference and a successful QueryInterface makes it two, so this
  // leaves the caller's one. If the interface was refused, the count falls from one to zero and
  // the object deletes itself.
  plugin->Release();  // the caller's reference, if any, keeps it alive
  return hr;
}

HRESULT STDMETHODCALLTYPE ClassFactory::LockServer(BOOL lock) {
  if (lock) {
    module_lifetime::Lock();
  } else {
    module_lifetime::Unlock();
  }
  return S_OK;
}

ClassFactory& TheClassFactory() {
  static ClassFactory factory;
  return factory;
}

}  // namespace quizzle
