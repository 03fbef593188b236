// A plug-in module whose object has every member a host calls (by the names and identifiers of
// the generated interface), and fails each call with an error of its own, so the host's error
// path can be seen end to end.
//
// Built a second time as VerdictPlugin (QUIZZLE_VERDICT_PLUGIN): every call then succeeds but
// MessageSend, whose outcome the typed line names, so a host's handling of each outcome can be
// seen: a line with "take" in it is taken, one with "fail" fails, any other is declined.
#include <atomic>
#include <string>
#include <string_view>

#include "automation/class_registry.h"
#include "automation/com_runtime.h"
#include "automation/ole_text.h"
#include "automation/version_info.h"
#include "platform/lower_case.h"
#include "platform/module_path.h"
#include "plugin/cls_plugin_interface.h"

#ifdef QUIZZLE_VERDICT_PLUGIN
#define QUIZZLE_TEST_PLUGIN "VerdictPlugin"
constexpr bool Verdicts = true;
#else
#define QUIZZLE_TEST_PLUGIN "FailingPlugin"
constexpr bool Verdicts = false;
#endif

DECLARE_AUTOMATION_VERSION_INFO(1, 0, {"OLESelfRegister", ""}, {"ProductName", QUIZZLE_TEST_PLUGIN});

namespace {

constexpr CLSID CLSID_FailingPlugin = {
    0x5E0C7F21, 0x3B7A, 0x4C55, {0x9D, 0x10, 0x2A, 0x61, 0x7E, 0x0B, 0x44, Verdicts ? 0x94 : 0x93}};
// "Invalid procedure call or argument", raised the way plug-ins raise their errors.
constexpr HRESULT Raised = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 5);
std::atomic<long> liveObjects{0};

class FailingPlugin final : public IDispatch {
 public:
  FailingPlugin() { ++liveObjects; }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDispatch)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IDispatch*>(this);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    const std::u16string_view wanted = quizzle::automation::OleStringView(names[0]);
    for (const quizzle::ids::MemberName& member : quizzle::ids::MemberNames) {
      if (quizzle::platform::EqualsIgnoringCase(member.name, wanted)) {
        ids[0] = member.id;
        return S_OK;
      }
    }
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO* error,
                                   UINT*) override {
    for (const quizzle::ids::MemberName& member : quizzle::ids::MemberNames) {
      if (member.id != id) continue;
      if (Verdicts && !Fails(member.name, params)) {
        if (result != nullptr && member.name == std::u16string_view(u"MessageSend")) {
          V_VT(result) = VT_BOOL;
          V_BOOL(result) = Typed(params).find(u"take") != std::u16string_view::npos ? VARIANT_TRUE : VARIANT_FALSE;
        }
        return S_OK;
      }
      if (error != nullptr) {
        *error = EXCEPINFO{};
        error->scode = Raised;
        error->bstrDescription =
            quizzle::automation::AllocBstr(u"" QUIZZLE_TEST_PLUGIN " refuses " + std::u16string(member.name));
      }
      return DISP_E_EXCEPTION;
    }
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  ~FailingPlugin() { --liveObjects; }
  // MessageSend's one argument, the typed line.
  static std::u16string_view Typed(const DISPPARAMS* params) {
    if (params == nullptr || params->cArgs != 1 || V_VT(&params->rgvarg[0]) != VT_BSTR) return {};
    return quizzle::automation::OleStringView(V_BSTR(&params->rgvarg[0]));
  }
  static bool Fails(std::u16string_view member, const DISPPARAMS* params) {
    return member == u"MessageSend" && Typed(params).find(u"fail") != std::u16string_view::npos;
  }
  std::atomic<ULONG> references_{1};
};

class Factory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IClassFactory)) return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    auto* plugin = new FailingPlugin;
    const HRESULT hr = plugin->QueryInterface(riid, object);
    plugin->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};
Factory factory;

}  // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  if (!IsEqualCLSID(clsid, CLSID_FailingPlugin)) return CLASS_E_CLASSNOTAVAILABLE;
  return factory.QueryInterface(riid, object);
}

STDAPI DllCanUnloadNow() { return liveObjects == 0 ? S_OK : S_FALSE; }

STDAPI DllRegisterServer() {
  return quizzle::automation::RegisterInprocClass({CLSID_FailingPlugin, QUIZZLE_TEST_PLUGIN ".clsPlugin",
                                                   quizzle::platform::ModuleFilePath(&liveObjects), IID_IDispatch});
}

STDAPI DllUnregisterServer() { return quizzle::automation::UnregisterInprocClass(CLSID_FailingPlugin); }
