// By-name calls on the plug-in, as a table run on both runtimes: our dispatch table on Linux and
// the system's dispatcher (driven by the module's type library) under Wine. Every row calls an
// operation that needs no host object, so a success is the coercion's success.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "automation/com_runtime.h"
#include "automation/ole_text.h"
#include "automation/string_vector.h"
#include "automation/variant.h"
#include "plugin/cls_plugin_interface.h"

namespace {

using quizzle::automation::OleText;
using quizzle::automation::Variant;

// The module, loaded straight from its file: no registration is needed to ask it for the class.
IDispatch* CreatePlugin() {
#ifdef _WIN32
  using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
  static HMODULE module = LoadLibraryW(L"Quizzle.dll");  // beside the test program
  void* entry = module ? reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")) : nullptr;
  const auto get = reinterpret_cast<GetClassObject>(entry);
#else
  static auto module = quizzle::automation::LoadComponentModule(QUIZZLE_MODULE_PATH, nullptr);
  const auto get = module ? module->DllGetClassObject : nullptr;
#endif
  if (get == nullptr) return nullptr;
  IClassFactory* factory = nullptr;
  if (FAILED(get(quizzle::ids::CLSID_clsPlugin, IID_IClassFactory, reinterpret_cast<void**>(&factory)))) return nullptr;
  IDispatch* plugin = nullptr;
  factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&plugin));
  factory->Release();
  return plugin;
}

Variant Omitted() {
  VARIANT v;
  V_VT(&v) = VT_ERROR;
  V_ERROR(&v) = DISP_E_PARAMNOTFOUND;
  return Variant::Adopt(v);
}

// By-reference values the rows point at; only read by the callee.
SHORT index0 = 0;
LONG talkEvent = 5;
VARIANT eventAsVariant = [] {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_I4;
  V_I4(&v) = 23;
  return v;
}();

// A variant of `type` referring to `value`, which it does not own.
Variant ByReference(VARTYPE type, void* value) {
  VARIANT v;
  V_VT(&v) = type | VT_BYREF;
  V_BYREF(&v) = value;
  return Variant::Adopt(v);
}

// A string array: by reference as hosts pass menus, or by value, which no operation can fill.
struct MenuArray {
  SAFEARRAY* array = quizzle::automation::NewStringVector({});
  VARIANT holder = [this] {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_ARRAY | VT_BSTR;
    V_ARRAY(&v) = array;
    return v;
  }();
};

template <typename... Arguments>
std::vector<Variant> Args(Arguments&&... arguments) {
  std::vector<Variant> list;
  (list.push_back(std::forward<Arguments>(arguments)), ...);
  return list;
}

// Where our dispatch table deliberately parts from the system's dispatcher.
struct Difference {
  HRESULT ours;
  const char* why;
};

const Difference NamesTheMissingArgument{
    DISP_E_PARAMNOTOPTIONAL, "ours names the fault, a required argument left out, not the type of the marker"};
const Difference FillsAVariantReference{
    S_OK, "a script caller passes its variable as a variant by reference; ours lets the operation fill it"};
const Difference RefusesAnArrayItCannotReturn{
    DISP_E_TYPEMISMATCH, "the operation replaces the array, which a caller passing it by value would never see"};

struct DispatchRow {
  std::string name;
  const char16_t* member;
  std::function<std::vector<Variant>(MenuArray&)> arguments;
  HRESULT system;
  const IID* riid = &IID_NULL;
  std::optional<Difference> difference = std::nullopt;
};

HRESULT Expected(const DispatchRow& row) {
#ifdef _WIN32
  return row.system;
#else
  return row.difference ? row.difference->ours : row.system;
#endif
}

void PrintTo(const DispatchRow& row, std::ostream* out) { *out << row.name; }

class DispatchConformance : public testing::TestWithParam<DispatchRow> {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    plugin = CreatePlugin();
    ASSERT_NE(plugin, nullptr) << "the plug-in module could not be loaded";
  }
  void TearDown() override {
    if (plugin != nullptr) plugin->Release();
    SafeArrayDestroy(menu.array);
    CoUninitialize();
  }
  IDispatch* plugin = nullptr;
  MenuArray menu;
};

TEST_P(DispatchConformance, CallsOrRefuses) {
  const DispatchRow& row = GetParam();
  LPOLESTR names[] = {const_cast<LPOLESTR>(OleText(row.member))};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT found = plugin->GetIDsOfNames(*row.riid, names, 1, LOCALE_USER_DEFAULT, &id);
  std::vector<Variant> arguments = row.arguments(menu);
  std::vector<VARIANT> reversed;  // the last argument first
  for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) reversed.push_back(*it->get());
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  Variant result;
  UINT argumentError = 0;
  const HRESULT expected = Expected(row);
  const std::string why = row.difference ? std::string(" (deliberate difference: ") + row.difference->why + ")" : "";
  // A refused riid is refused by both lookups; the call then goes to the member found with IID_NULL.
  if (FAILED(found)) {
    ASSERT_EQ(found, expected) << row.name << ": GetIDsOfNames gave 0x" << std::hex << found;
    ASSERT_EQ(plugin->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << row.name;
  }
  const HRESULT hr = plugin->Invoke(id, *row.riid, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result.Out(), nullptr,
                                    &argumentError);
  EXPECT_EQ(hr, expected) << row.name << ": got 0x" << std::hex << hr << ", expected 0x" << expected << why;
}

std::string RowName(const testing::TestParamInfo<DispatchRow>& info) { return info.param.name; }

using Menu = MenuArray&;

const DispatchRow kRows[] = {
    {"OptionalArgumentsLeftOff", u"MessageReceive",
     [](Menu) { return Args(Variant::FromInt16(0), Variant::FromInt32(5)); }, S_OK},
    {"OptionalArgumentsOmitted", u"MessageReceive",
     [](Menu) {
       return Args(Variant::FromInt16(0), Variant::FromInt32(23), Omitted(), Omitted(), Omitted(), Omitted(),
                   Omitted());
     },
     S_OK},
    {"RequiredArgumentOmitted", u"MessageReceive", [](Menu) { return Args(Omitted(), Variant::FromInt32(5)); },
     DISP_E_TYPEMISMATCH, &IID_NULL, NamesTheMissingArgument},
    {"TooFewArguments", u"MessageReceive", [](Menu) { return Args(Variant::FromInt16(0)); }, DISP_E_BADPARAMCOUNT},
    {"NumbersAsText", u"MessageReceive",
     [](Menu) { return Args(Variant::FromString(u"0"), Variant::FromString(u" 5 ")); }, S_OK},
    {"TextThatIsNoNumber", u"MessageReceive",
     [](Menu) { return Args(Variant::FromInt16(0), Variant::FromString(u"five")); }, DISP_E_TYPEMISMATCH},
    {"IndexBeyond16Bits", u"MessageReceive",
     [](Menu) { return Args(Variant::FromInt32(40000), Variant::FromInt32(5)); }, DISP_E_OVERFLOW},
    {"NumbersByReference", u"MessageReceive",
     [](Menu) { return Args(ByReference(VT_I2, &index0), ByReference(VT_I4, &talkEvent)); }, S_OK},
    {"VariantByReference", u"MessageReceive",
     [](Menu) { return Args(Variant::FromInt16(0), ByReference(VT_VARIANT, &eventAsVariant)); }, S_OK},
    {"OptionalTextOmitted", u"MenuClicked", [](Menu) { return Args(Variant::FromString(u"Other"), Omitted()); }, S_OK},
    {"StringArrayByReference", u"AddToUserMenu", [](Menu m) { return Args(ByReference(VT_ARRAY | VT_BSTR, &m.array)); },
     S_OK},
    {"StringArrayInAVariantByReference", u"AddToUserMenu",
     [](Menu m) { return Args(ByReference(VT_VARIANT, &m.holder)); }, DISP_E_TYPEMISMATCH, &IID_NULL,
     FillsAVariantReference},
    {"StringArrayByValue", u"AddToUserMenu",
     [](Menu m) {
       VARIANT copy;
       VariantInit(&copy);
       VariantCopy(&copy, &m.holder);
       return Args(Variant::Adopt(copy));
     },
     S_OK, &IID_NULL, RefusesAnArrayItCannotReturn},
    {"ReservedInterfaceIdentifier", u"MessageReceive",
     [](Menu) { return Args(Variant::FromInt16(0), Variant::FromInt32(5)); }, DISP_E_UNKNOWNINTERFACE, &IID_IDispatch},
};

INSTANTIATE_TEST_SUITE_P(Plugin, DispatchConformance, testing::ValuesIn(kRows), RowName);

// On Windows a failing slot call leaves an error object for a caller of the vtable. Deliberate
// difference: our runtime is linked into each module, so no per-thread error object could pass
// from the module to its host, and the plug-in says so; by-name callers get the description in
// EXCEPINFO on both.
TEST(ErrorObjects, AreOfferedForThePluginInterfaceWhereTheRuntimeKeepsThem) {
  CoInitialize(nullptr);
  IDispatch* plugin = CreatePlugin();
  ASSERT_NE(plugin, nullptr);
  ISupportErrorInfo* support = nullptr;
  ASSERT_EQ(plugin->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support)), S_OK);
#ifdef _WIN32
  const HRESULT expected = S_OK;
#else
  const HRESULT expected = S_FALSE;
#endif
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(quizzle::ids::IID__clsPlugin), expected);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IClassFactory), S_FALSE);
  support->Release();
  plugin->Release();
  CoUninitialize();
}

}  // namespace
