// Calls by name with variant arguments: the coercions a host relies on, and the result codes of
// calls that cannot be made.
#include <gtest/gtest.h>

#include "automation/late_bound_call.h"
#include "automation/ole_text.h"
#include "platform/utf16.h"
#include "plugin_fixture.h"
#include "support/case_name.h"

namespace quizzle::testing {

// A row of the table below (outside the unnamed namespace so that PrintTo finds it).
struct ArgumentCase {
  const char* name;
  std::function<std::vector<Variant>(RecordingHostObject&)> arguments;
  HRESULT expected;
};

namespace {

using PluginDispatch = PluginFixture;

// The dispatch identifiers are part of the interface: a host may have stored them, so each name
// must keep the number of its slot (RunPlugin 1 ... MessageReceive 7), whatever the name's case.
TEST_F(PluginDispatch, EachNameHasTheIdentifierOfItsSlot) {
  const struct {
    std::u16string_view name;
    DISPID id;
  } members[] = {
      {u"RunPlugin", 1},   {u"AddToUserMenu", 2}, {u"AddToPluginsMenu", 3}, {u"ProfileSwitch", 4},
      {u"MenuClicked", 5}, {u"MessageSend", 6},   {u"MessageReceive", 7},
  };
  for (const auto& member : members) {
    std::u16string lower(member.name), upper(member.name);
    for (char16_t& c : lower) c = c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
    for (char16_t& c : upper) c = c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
    for (const std::u16string& name : {std::u16string(member.name), lower, upper}) {
      LPOLESTR names[] = {const_cast<LPOLESTR>(automation::OleText(name.c_str()))};
      DISPID id = DISPID_UNKNOWN;
      EXPECT_EQ(plugin->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << platform::ToUtf8(name);
      EXPECT_EQ(id, member.id) << platform::ToUtf8(name) << ": got " << id << ", expected " << member.id;
    }
  }
  LPOLESTR unknown[] = {const_cast<LPOLESTR>(automation::OleText(u"Shutdown"))};
  DISPID id = 0;
  EXPECT_EQ(plugin->GetIDsOfNames(IID_NULL, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
}

class ProfileSwitchArguments : public PluginDispatch, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(ProfileSwitchArguments, AreCoercedOrRefused) {
  // ProfileSwitch is called before RunPlugin, so success ends at DontSwitchProfiles (error 91).
  CallResult call = Call(plugin, u"ProfileSwitch", GetParam().arguments(bot));
  EXPECT_EQ(call.hr, GetParam().expected) << GetParam().name << ": got 0x" << std::hex << call.hr;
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
        ArgumentCase{"sixteen_bit_index",
                     [](auto& b) { return Args(Variant::FromDispatch(&b), Variant::FromInt16(3)); }, DISP_E_EXCEPTION},
        ArgumentCase{"thirty_two_bit_index",
                     [](auto& b) { return Args(Variant::FromDispatch(&b), Variant::FromInt32(7)); }, DISP_E_EXCEPTION},
        ArgumentCase{"numeric_text", [](auto& b) { return Args(Variant::FromDispatch(&b), Variant::FromString(u"2")); },
                     DISP_E_EXCEPTION},
        ArgumentCase{"text_that_is_no_number",
                     [](auto& b) { return Args(Variant::FromDispatch(&b), Variant::FromString(u"two")); },
                     DISP_E_TYPEMISMATCH},
        ArgumentCase{"index_beyond_sixteen_bits",
                     [](auto& b) { return Args(Variant::FromDispatch(&b), Variant::FromInt32(40000)); },
                     DISP_E_OVERFLOW},
        ArgumentCase{"text_for_the_object",
                     [](auto&) { return Args(Variant::FromString(u"bot"), Variant::FromInt16(0)); },
                     DISP_E_TYPEMISMATCH},
        ArgumentCase{"index_left_out", [](auto& b) { return Args(Variant::FromDispatch(&b), Variant::Omitted()); },
                     DISP_E_PARAMNOTOPTIONAL},
        ArgumentCase{"one_argument_only",
                     [](auto& b) {
                       std::vector<Variant> v;
                       v.push_back(Variant::FromDispatch(&b));
                       return v;
                     },
                     DISP_E_BADPARAMCOUNT}),
    CaseName{});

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
