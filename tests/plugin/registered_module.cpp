/*
 * Drives the built plug-in as a COM host would. SetUp copies the module into the sandbox, starts
 * COM and registers the copy; CreatePlugin then goes from programmatic identifier to class to
 * object, and Call invokes a member by name and gathers all that the call reports. The constructor
 * sets the environment variables, so they are in place before registration and lookup begin.
 */
#include "registered_module.h"

#include "automation/class_loader.h"
#include "automation/late_bound_call.h"
#include "automation/ole_text.h"
#include "automation/string_vector.h"
#include "plugin/cls_plugin_interface.h"

namespace quizzle::testing {
// VT_BYREF makes the variant hold the address of the caller's SAFEARRAY pointer, so that pointer
// must outlive the variant, and a callee can put another array in its place.
Variant ArrayRef(SAFEARRAY** array) {
  VARIANT value;
  VariantInit(&value);
  V_VT(&value) = VT_ARRAY | VT_BSTR | VT_BYREF;
  V_ARRAYREF(&value) = array;
  return Variant::Adopt(value);
}

SAFEARRAY* MakeStringArray(std::initializer_list<std::u16string_view> lines, LONG lowerBound) {
  return automation::NewStringVector({lines.begin(), lines.size()}, lowerBound);
}

std::vector<std::u16string> ReadStringArray(SAFEARRAY* array) { return automation::ReadStringVector(array); }

RegisteredModule::RegisteredModule()
    : dataHome_("XDG_DATA_HOME", DataHome().c_str()), configHome_("XDG_CONFIG_HOME", ConfigHome().c_str()) {}

void RegisteredModule::SetUp() {
  moduleFile = InstallModule(QUIZZLE_MODULE_PATH);
  CoInitialize(nullptr);
  ASSERT_EQ(RegisterModule(), S_OK);
}

void RegisteredModule::TearDown() {
  CoFreeUnusedLibraries();
  CoUninitialize();
}

HRESULT RegisteredModule::RegisterModule() const {
  std::string error;
  auto module = automation::LoadComponentModule(moduleFile, &error);
  if (module == nullptr || module->DllRegisterServer == nullptr) {
    ADD_FAILURE() << "cannot load " << moduleFile << ": " << error;
    return E_FAIL;
  }
  return module->DllRegisterServer();
}

HRESULT RegisteredModule::UnregisterModule() const {
  std::string error;
  auto module = automation::LoadComponentModule(moduleFile, &error);
  if (module == nullptr || module->DllUnregisterServer == nullptr) return E_FAIL;
  return module->DllUnregisterServer();
}

IDispatch* RegisteredModule::CreatePlugin() const {
  CLSID clsid{};
  HRESULT hr = CLSIDFromProgID(automation::OleText(ids::ProgId), &clsid);
  // EXPECT, since googletest's fatal assertions work only in functions that return void; after a
  // failure the caller has to check for null.
  EXPECT_EQ(hr, S_OK) << "CLSIDFromProgID";
  void* object = nullptr;
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object);
  EXPECT_EQ(hr, S_OK) << "CoCreateInstance";
  return static_cast<IDispatch*>(object);
}

CallResult RegisteredModule::Call(IDispatch* object, std::u16string_view member, std::vector<Variant> arguments,
                                  WORD flags) {
  CallResult call;
  automation::ExceptionInfo error;
  call.hr = automation::InvokeByName(object, member, flags, std::span(arguments), call.result.Out(), error.get());
  call.scode = error->scode;
  // Copied into strings that the result owns, because `error` ends with this function.
  call.source = automation::BstrView(error->bstrSource);
  call.description = automation::BstrView(error->bstrDescription);
  return call;
}

}  // namespace quizzle::testing
