/*
 * Drives one plug-in object as a host would: each helper packs its arguments as variants, in the
 * order the member takes them, and passes them to Call with the member's name. The base class
 * registers the module before SetUp creates the object, and TearDown releases the object before
 * the base class cleans up. Start hands over both host objects, so code that needs the bot or the
 * main window runs after it.
 */
#include "plugin_fixture.h"

namespace quizzle::testing {

void PluginFixture::SetUp() {
  RegisteredModule::SetUp();
  plugin = CreatePlugin();
  ASSERT_NE(plugin, nullptr);
}

void PluginFixture::TearDown() {
  // Null when creation failed, or when a test released the object itself and cleared the pointer
  // to avoid a second release.
  if (plugin != nullptr) plugin->Release();
  RegisteredModule::TearDown();
}

CallResult PluginFixture::RunPlugin(SAFEARRAY** info) {
  std::vector<Variant> arguments;
  arguments.push_back(Variant::FromDispatch(&mainWindow));
  arguments.push_back(ArrayRef(info));
  return Call(plugin, u"RunPlugin", std::move(arguments));
}

CallResult PluginFixture::ProfileSwitch(RecordingHostObject& newBot) {
  std::vector<Variant> arguments;
  arguments.push_back(Variant::FromDispatch(&newBot));
  arguments.push_back(Variant::FromInt16(0));
  return Call(plugin, u"ProfileSwitch", std::move(arguments));
}

void PluginFixture::Start() {
  SAFEARRAY* info = nullptr;
  ASSERT_EQ(RunPlugin(&info).hr, S_OK);
  SafeArrayDestroy(info);
  ASSERT_EQ(ProfileSwitch(bot).hr, S_OK);
  // The greeting and the DontSwitchProfiles call are already recorded by now; dropping them lets
  // tests compare whole call lists.
  bot.calls.clear();
  mainWindow.calls.clear();
}

CallResult PluginFixture::Typed(std::u16string_view line) {
  std::vector<Variant> arguments;
  arguments.push_back(Variant::FromString(line));
  return Call(plugin, u"MessageSend", std::move(arguments));
}

bool PluginFixture::Command(std::u16string_view line) {
  CallResult call = Typed(line);
  EXPECT_EQ(call.hr, S_OK) << "error " << call.ErrorNumber();
  // The type is checked first because V_BOOL reads the variant's union whatever it holds.
  return call.hr == S_OK && call.result.type() == VT_BOOL && V_BOOL(call.result.get()) == VARIANT_TRUE;
}

void PluginFixture::Receive(LONG eventId, std::u16string_view sender, std::u16string_view message) {
  std::vector<Variant> arguments;
  arguments.push_back(Variant::FromInt16(0));
  arguments.push_back(Variant::FromInt32(eventId));
  arguments.push_back(Variant::FromString(sender));
  arguments.push_back(Variant::FromString(message));
  arguments.push_back(Variant::FromInt32(0));
  arguments.push_back(Variant::FromInt32(0));
  arguments.push_back(Variant::FromString(u""));
  EXPECT_EQ(Call(plugin, u"MessageReceive", std::move(arguments)).hr, S_OK) << "a chat event never fails";
}

CallResult PluginFixture::Click(std::u16string_view menuName) {
  std::vector<Variant> arguments;
  arguments.push_back(Variant::FromString(menuName));
  arguments.push_back(Variant::FromString(u""));
  return Call(plugin, u"MenuClicked", std::move(arguments));
}

void PluginFixture::Recreate() {
  plugin->Release();
  plugin = CreatePlugin();
  ASSERT_NE(plugin, nullptr);
  Start();
}

}  // namespace quizzle::testing
