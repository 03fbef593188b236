// The entry points the component runtime looks up in the module.
#include "automation/com_runtime.h"
#include "plugin/class_factory.h"
#include "plugin/module_lifetime.h"
#include "plugin/cls_plugin_interface.h"

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (!IsEqualGUID(clsid, quizzle::ids::CLSID_clsPlugin)) return CLASS_E_CLASSNOTAVAILABLE;
  return quizzle::TheClassFactory().QueryInterface(riid, object);
}

STDAPI DllCanUnloadNow() { return quizzle::module_lifetime::InUse() ? S_FALSE : S_OK; }
