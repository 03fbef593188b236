// Calls by name with variant arguments: the coercions a host relies on, and the result codes of
// calls that cannot be made.
#include <gtest/gtest.h>

#include "automation/late_bound_call.h"
#include "automation/ole_text.h"
#include "plugin_fixture.h"

namespace quizzle::testing {
namespace {

using PluginDispatch = PluginFixture;

TEST_F(PluginDispatch, NamesAreFoundWhateverTheirCase) {
  for (std::u16string name : {u"RunPlugin", u"runplugin", u"MESSAGESEND", u"MessageReceive", u"AddToUserMenu",
                              u"AddToPluginsMenu", u"ProfileSwitch", u"MenuClicked"}) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(automation::OleText(name.c_str()))};
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(plugin->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    EXPECT_GE(id, 1);
  }
  LPOLESTR unknown[] = {const_cast<LPOLESTR>(automation::OleText(u"Shutdown"))};
  DISPID id = 0;
  EXPECT_EQ(plugin->GetIDsOfNames(IID_NULL, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
}

struct ArgumentCase {
  const char* what;
  std::function<std::vector<Variant>(RecordingHostObject&)> arguments;
  HRESULT expected;
};

class ProfileSwitchArguments : public PluginDispatch, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(ProfileSwitchArguments, AreCoercedOrRefused) {
  // ProfileSwitch is called before RunPlugin, so success ends at DontSwitchProfiles (error 91).
  CallResult call = Call(plugin, u"ProfileSwitch", GetParam().arguments(bot));
  EXPECT_EQ(call.hr, GetParam().expected) << GetParam().what << ": got 0x" << std::hex << call.hr;
}

std::vector<Variant> Args(Variant a, Variant b) {
  std::vector<Variant> v;
  v.push_back(std::move(a));
  v.push_back(std::move(b));
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Coercion, ProfileSwitchArguments,
    ::testing::Values(
        ArgumentCase{"16-bit index", [](auto& b) { return Args(Variant::FromDispatch(&b), Variant::FromInt16(3)); },
                     DISP_E_EXCEPTION},
        ArgumentCase{"32-bit index", [](auto& b) { return Args(Variant::FromDispatch(&b), Variant::FromInt32(7)); },
                     DISP_E_EXCEPTION},
        ArgumentCase{"numeric text", [](auto& b) { return Args(Variant::FromDispatch(&b), Variant::FromString(u"2")); },
                     DISP_E_EXCEPTION},
        ArgumentCase{"text that is no number",
                     [](auto& b) { return Args(Variant::FromDispatch(&b), Variant::FromString(u"two")); },
                     DISP_E_TYPEMISMATCH},
        ArgumentCase{"index beyond 16 bits",
                     [](auto& b) { return Args(Variant::FromDispatch(&b), Variant::FromInt32(40000)); },
                     DISP_E_OVERFLOW},
        ArgumentCase{"text for the object",
                     [](auto&) { return Args(Variant::FromString(u"bot"), Variant::FromInt16(0)); },
                     DISP_E_TYPEMISMATCH},
        ArgumentCase{"index left out", [](auto& b) { return Args(Variant::FromDispatch(&b), Variant::Omitted()); },
                     DISP_E_PARAMNOTOPTIONAL},
        ArgumentCase{"one argument only",
                     [](auto& b) {
                       std::vector<Variant> v;
                       v.push_back(Variant::FromDispatch(&b));
                       return v;
                     },
                     DISP_E_BADPARAMCOUNT}));

TEST_F(PluginDispatch, OptionalArgumentsMayBeLeftOut) {
  // MessageReceive with only Index and EventID: answering is off, so nothing happens.
  std::vector<Variant> arguments;
  arguments.push_back(Variant::FromInt16(0));
  arguments.push_back(Variant::FromInt32(5));
  EXPECT_EQ(Call(plugin, u"MessageReceive", std::move(arguments)).hr, S_OK);

  std::vector<Variant> omitted;
  omitted.push_back(Variant::FromInt16(0));
  omitted.push_back(Variant::FromInt32(23));
  for (int i = 0; i < 5; ++i) omitted.push_back(Variant::Omitted());
  EXPECT_EQ(Call(plugin, u"MessageReceive", std::move(omitted)).hr, S_OK);
}

TEST_F(PluginDispatch, StringArraysMustBePassedByReference) {
  SAFEARRAY* menu = MakeStringArray({u"x"});
  VARIANT byValue;
  VariantInit(&byValue);
  V_VT(&byValue) = VT_ARRAY | VT_BSTR;
  V_ARRAY(&byValue) = menu;
  std::vector<Variant> arguments;
  arguments.push_back(Variant::Adopt(byValue));  // the variant now owns the array
  EXPECT_EQ(Call(plugin, u"AddToPluginsMenu", std::move(arguments)).hr, DISP_E_TYPEMISMATCH);
}

TEST_F(PluginDispatch, PropertyGetIsNoWayToCallAnOperation) {
  std::vector<Variant> arguments;
  arguments.push_back(Variant::FromString(u"hello"));
  EXPECT_EQ(Call(plugin, u"MessageSend", std::move(arguments), DISPATCH_PROPERTYGET).hr, DISP_E_MEMBERNOTFOUND);
}

}  // namespace
}  // namespace quizzle::testing
