// The seven operations called by name through the registered module, with host objects that
// record what the plug-in does to them.
#include <gtest/gtest.h>

#include "automation/class_registry.h"
#include "automation/ole_text.h"
#include "plugin/cls_plugin_interface.h"
#include "plugin_fixture.h"

namespace quizzle::testing {
namespace {

// 65280 is 0x00FF00, so only the middle byte is set and it means green in either RGB or BGR order.
constexpr LONG Green = 65280;

using PluginOperations = PluginFixture;

TEST_F(PluginOperations, RegistrationRecordsTheClass) {
  automation::ClassRecord record;
  ASSERT_EQ(automation::FindClass(ids::CLSID_clsPlugin, &record), S_OK);
  EXPECT_EQ(record.progId, "Quizzle.clsPlugin");
  // Both sides are made canonical so that two spellings of one path, for example through a
  // symbolic link, compare equal.
  EXPECT_EQ(std::filesystem::canonical(record.modulePath), std::filesystem::canonical(moduleFile));

  // The object made in SetUp is still alive here; unregistering removes the lookup by ProgID all
  // the same.
  EXPECT_EQ(UnregisterModule(), S_OK);
  CLSID clsid{};
  EXPECT_EQ(CLSIDFromProgID(automation::OleText(ids::ProgId), &clsid), REGDB_E_CLASSNOTREG);
}

TEST_F(PluginOperations, RunPluginReplacesInfoAndHoldsTheMainWindow) {
  // Four entries from index 1 go in and three from index 0 must come out, so overwriting the old
  // elements in place would fail: "dropped" would remain and the lower bound would still be 1.
  SAFEARRAY* info = MakeStringArray({u"old", u"lines", u"here", u"dropped"}, 1);
  ASSERT_EQ(RunPlugin(&info).hr, S_OK);
  EXPECT_EQ(ReadStringArray(info), (std::vector<std::u16string>{u"Author: Corwen", u"Plugin: Trivia Bot Quizzle",
                                                                u"Description: Quizzles trivia bots"}));
  LONG lower = -1;
  SafeArrayGetLBound(info, 1, &lower);
  EXPECT_EQ(lower, 0);
  SafeArrayDestroy(info);
  // One reference is the fixture's own and the other the plug-in's; a count of 3 would mean the
  // call's argument leaked one.
  EXPECT_EQ(mainWindow.References(), 2u) << "the plug-in keeps one reference";
  plugin->Release();
  plugin = nullptr;
  EXPECT_EQ(mainWindow.References(), 1u) << "released with the plug-in";
}

TEST_F(PluginOperations, MenusReturnTheirEntries) {
  SAFEARRAY* userMenu = MakeStringArray({u"Kick", u"Ban"});
  // Comparing the pointer as well as the text catches an array replaced by an equal copy.
  SAFEARRAY* const before = userMenu;
  ASSERT_EQ(Call(plugin, u"AddToUserMenu",
                 [&] {
                   std::vector<Variant> a;
                   a.push_back(ArrayRef(&userMenu));
                   return a;
                 }())
                .hr,
            S_OK);
  EXPECT_EQ(userMenu, before) << "the user menu goes back exactly as passed";
  EXPECT_EQ(ReadStringArray(userMenu), (std::vector<std::u16string>{u"Kick", u"Ban"}));
  SafeArrayDestroy(userMenu);

  // Passed through a by-reference variant that holds nothing yet, as script hosts do.
  VARIANT holder;
  VariantInit(&holder);
  VARIANT reference;
  VariantInit(&reference);
  // The reference points at holder, which is still VT_EMPTY, so the plug-in has to create the
  // array and store it in holder itself.
  V_VT(&reference) = VT_BYREF | VT_VARIANT;
  V_VARIANTREF(&reference) = &holder;
  std::vector<Variant> arguments;
  arguments.push_back(Variant::Adopt(reference));
  ASSERT_EQ(Call(plugin, u"AddToPluginsMenu", std::move(arguments)).hr, S_OK);
  ASSERT_EQ(V_VT(&holder), VT_ARRAY | VT_BSTR);
  EXPECT_EQ(ReadStringArray(V_ARRAY(&holder)), (std::vector<std::u16string>{u"Quizzle"}));
  // Frees the array the plug-in stored; holder owns it, and the reference only pointed there.
  VariantClear(&holder);
}

TEST_F(PluginOperations, ProfileSwitchGreetsAndKeepsProfilesFromSwitching) {
  // Start is not used because it clears the very calls this test compares.
  SAFEARRAY* info = nullptr;
  ASSERT_EQ(RunPlugin(&info).hr, S_OK);
  SafeArrayDestroy(info);
  ASSERT_EQ(ProfileSwitch(bot).hr, S_OK);
  EXPECT_EQ(bot.calls, (std::vector<HostCall>{{u"Profile", 0, u"", false},
                                              {u"addchat", Green, u"Hey, you just switched to profile Main", false}}));
  EXPECT_EQ(mainWindow.calls, (std::vector<HostCall>{{u"DontSwitchProfiles", 0, u"Quizzle", true}}));

  RecordingHostObject second;
  second.profile.reset();  // a host that gives no value
  ASSERT_EQ(ProfileSwitch(second).hr, S_OK);
  EXPECT_EQ(second.Lines(), (std::vector<std::u16string>{u"Hey, you just switched to profile "}));
  // The plug-in holds one bot at a time: the switch takes bot from 2 references to 1 and second
  // from 1 to 2.
  EXPECT_EQ(bot.References(), 1u) << "the old bot object is released";
  EXPECT_EQ(second.References(), 2u);
  plugin->Release();
  plugin = nullptr;
  EXPECT_EQ(second.References(), 1u);
}

TEST_F(PluginOperations, FailingHostStepsReachTheHostWithTheStepsBeforeDone) {
  // No RunPlugin yet: the greeting is printed, then DontSwitchProfiles has no main window.
  CallResult call = ProfileSwitch(bot);
  ASSERT_EQ(call.hr, DISP_E_EXCEPTION);
  // Error 91 is packed as 0x800A005B: the severity bit, facility 10 and 0x5B in the low word.
  EXPECT_EQ(call.scode, MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 91));
  EXPECT_EQ(call.source, u"Quizzle");
  EXPECT_FALSE(call.description.empty());
  EXPECT_EQ(bot.Lines().size(), 1u);

  // A host member that reports an error.
  SAFEARRAY* info = nullptr;
  ASSERT_EQ(RunPlugin(&info).hr, S_OK);
  SafeArrayDestroy(info);
  // The main window is known by now, so the step fails in the host's member with 438 and no longer
  // with 91.
  mainWindow.missing.insert(u"DontSwitchProfiles");
  call = ProfileSwitch(bot);
  EXPECT_EQ(call.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(call.ErrorNumber(), 438) << "object does not support the member";
  // DontSwitchProfiles is still missing, yet the error changes from 438 to 440, which shows that
  // addchat runs first and its failure ends the call.
  bot.failing.insert(u"addchat");
  call = ProfileSwitch(bot);
  EXPECT_EQ(call.ErrorNumber(), 440);
}

TEST_F(PluginOperations, MenuClickedAndCommandsNeedTheBotObject) {
  // No ProfileSwitch has been made, so there is no bot to print to. The second argument is left
  // out altogether, unlike in Click, which passes an empty string.
  std::vector<Variant> arguments;
  arguments.push_back(Variant::FromString(u"Quizzle"));
  CallResult click = Call(plugin, u"MenuClicked", std::move(arguments));
  EXPECT_EQ(click.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(click.ErrorNumber(), 91);

  // Plain chat is no command, so it returns VARIANT_FALSE with S_OK even without a bot object.
  CallResult chat = Typed(u"hello there");
  ASSERT_EQ(chat.hr, S_OK);
  EXPECT_EQ(chat.result.type(), VT_BOOL);
  EXPECT_EQ(V_BOOL(chat.result.get()), VARIANT_FALSE);
}

TEST_F(PluginOperations, StatusBlockAfterStart) {
  Start();
  std::vector<Variant> arguments;
  // Written in capitals to show that the menu name matches in any case; the omitted second
  // argument is accepted too.
  arguments.push_back(Variant::FromString(u"QUIZZLE"));
  arguments.push_back(Variant::Omitted());
  ASSERT_EQ(Call(plugin, u"MenuClicked", std::move(arguments)).hr, S_OK);
  const auto lines = bot.Lines();
  ASSERT_EQ(lines.size(), 36u);
  // The lines are checked by their fixed place in the 36-line block, so adding or removing a line
  // shifts these indexes and those in plugin_road_test.cpp.
  EXPECT_EQ(lines[16], u"Current Status: Disabled");
  EXPECT_EQ(lines[17], u"Current Known Questions: 0");
  EXPECT_EQ(lines[32], u"A1: 0 A2: 0");
}

TEST_F(PluginOperations, ReleasedPluginLetsTheModuleUnload) {
  Start();
  plugin->Release();
  plugin = nullptr;
  EXPECT_EQ(bot.References(), 1u);
  EXPECT_EQ(mainWindow.References(), 1u);
  std::string error;
  // Loading the same file again reaches the library that already served the plug-in, so its answer
  // covers objects made through CreatePlugin; S_FALSE below confirms it.
  auto module = automation::LoadComponentModule(moduleFile, &error);
  ASSERT_NE(module, nullptr) << error;
  EXPECT_EQ(module->DllCanUnloadNow(), S_OK);
  IDispatch* another = CreatePlugin();
  EXPECT_EQ(module->DllCanUnloadNow(), S_FALSE) << "an object is alive";
  // Released here because TearDown only looks at plugin, which is null by now.
  another->Release();
}

}  // namespace
}  // namespace quizzle::testing
