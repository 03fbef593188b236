// A tiny in-process component for the loader and regsvr tests: class "QuizzleTest.Doubler"
// with one method, Twice(n). Compile-time switches make the broken variants the tests need:
// TEST_COMPONENT_VERSION_INFO (0 none, 1 without the self-registration marker, 2 with it) and
// TEST_COMPONENT_ENTRY_POINTS (0 or 1).
#include <atomic>

#include "automation/class_registry.h"
#include "automation/com_runtime.h"
#include "automation/version_info.h"
#include "platform/module_path.h"
#include "test_component_ids.h"

#if TEST_COMPONENT_VERSION_INFO == 2
DECLARE_AUTOMATION_VERSION_INFO(1, 0, {"OLESelfRegister", ""}, {"FileDescription", "Doubler"});
#elif TEST_COMPONENT_VERSION_INFO == 1
DECLARE_AUTOMATION_VERSION_INFO(1, 0, {"FileDescription", "Doubler"});
#endif

#if TEST_COMPONENT_ENTRY_POINTS
namespace {

// Counts the Doubler objects alive now: the constructor adds and the destructor subtracts.
// DllCanUnloadNow reads it together with serverLocks.
std::atomic<long> liveObjects{0};
std::atomic<long> serverLocks{0};

class Doubler final : public IDispatch {
 public:
  Doubler() { ++liveObjects; }
  ~Doubler() { --liveObjects; }

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    // One IDispatch pointer serves both accepted interfaces, since IDispatch derives from
    // IUnknown. The caller's pointer is nulled on refusal, so it never keeps a stale value.
    if (iid != IID_IUnknown && iid != IID_IDispatch) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    *object = static_cast<IDispatch*>(this);
    return S_OK;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
  STDMETHODIMP_(ULONG) Release() override {
    // The count is kept in a local because `references_` is gone once `delete this` has run.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    // The count is tested first, so names[0] is read only when exactly one name came. The match is
    // exact: "twice" is unknown.
    if (count != 1 || std::u16string_view(names[0]) != u"Twice") return DISP_E_UNKNOWNNAME;
    ids[0] = 1;
    return S_OK;
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*, UINT*) override {
    if (id != 1) return DISP_E_MEMBERNOTFOUND;
    if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    VARIANT n;
    VariantInit(&n);
    // Accepts whatever converts to a 32-bit integer: the text "21" gives 42, and 2.5 rounds to 2
    // and gives 4. A VT_I4 owns nothing, so `n` needs no VariantClear.
    if (FAILED(VariantChangeType(&n, &params->rgvarg[0], 0, VT_I4))) return DISP_E_TYPEMISMATCH;
    if (result != nullptr) {
      result->vt = VT_I4;
      result->lVal = 2 * n.lVal;
    }
    return S_OK;
  }

 private:
  // Starts at one for whoever called `new`; CreateInstance gives that reference back.
  std::atomic<ULONG> references_{1};
};

class DoublerFactory final : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    if (iid != IID_IUnknown && iid != IID_IClassFactory) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  // The factory is static: it never goes away, and holding it keeps no object alive.
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    auto* doubler = new Doubler;
    const HRESULT hr = doubler->QueryInterface(iid, object);
    // Drops the creation reference. After a successful query the count goes 1, 2, 1 and the caller
    // holds the last one; after a refused interface it goes from 1 to 0 and the object deletes
    // itself.
    doubler->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL lock) override {
    serverLocks += lock ? 1 : -1;
    return S_OK;
  }
};

DoublerFactory factory;

// The factory is a static of this module, so its address identifies the component's own file, not
// the program that loaded it. DllRegisterServer records that path.
std::filesystem::path ThisModule() { return quizzle::platform::ModuleFilePath(&factory); }

}  // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (clsid != kDoublerClass) return CLASS_E_CLASSNOTAVAILABLE;
  return factory.QueryInterface(iid, object);
}

// The static factory is in neither count, so a client holding just the factory must call
// LockServer to keep the module loaded.
STDAPI DllCanUnloadNow() { return liveObjects == 0 && serverLocks == 0 ? S_OK : S_FALSE; }

STDAPI DllRegisterServer() {
  return quizzle::automation::RegisterInprocClass(
      {kDoublerClass, "QuizzleTest.Doubler", ThisModule(), kDoublerInterface});
}

STDAPI DllUnregisterServer() { return quizzle::automation::UnregisterInprocClass(kDoublerClass); }
#endif
