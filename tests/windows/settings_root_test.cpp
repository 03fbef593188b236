// The settings store under a root a host gave, on the system itself: an INI file per application
// in that folder, written whole and replaced in one step, instead of the user's registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/settings_store.h"

namespace {

namespace fs = std::filesystem;
using quizzle::platform::GetSetting;
using quizzle::platform::SaveSettings;
using quizzle::platform::Setting;

fs::path FreshRoot(const char* name) {
  const fs::path root = fs::temp_directory_path() / name;
  fs::remove_all(root);
  return root;
}

TEST(SettingsRoot, KeepsEachRootsSettingsInItsOwnFileAndNotInTheRegistry) {
  const fs::path a = FreshRoot("quizzle-settings-a"), b = FreshRoot("quizzle-settings-b");
  const Setting timing[] = {{u"A1", u"1"}, {u"A2", u"2"}};
  SaveSettings(u"QuizzleRootTest", u"Timing", timing, a);
  SaveSettings(u"QuizzleRootTest", u"Timing", std::vector<Setting>{{u"A1", u"9"}}, b);
  EXPECT_TRUE(fs::is_regular_file(a / "QuizzleRootTest" / "settings.ini"));
  EXPECT_EQ(GetSetting(u"QuizzleRootTest", u"Timing", u"A1", u"none", a), u"1");
  EXPECT_EQ(GetSetting(u"QuizzleRootTest", u"Timing", u"A2", u"none", a), u"2");
  EXPECT_EQ(GetSetting(u"QuizzleRootTest", u"Timing", u"A1", u"none", b), u"9");
  EXPECT_EQ(GetSetting(u"QuizzleRootTest", u"Timing", u"A1", u"none"), u"none") << "written to the registry";

  // Writers in turn: none loses another's value.
  std::vector<std::thread> writers;
  for (int w = 0; w < 4; ++w) {
    writers.emplace_back([&a, w] {
      for (int i = 0; i < 10; ++i) {
        const std::u16string key = u"W" + std::u16string(1, char16_t(u'0' + w)) + std::u16string(1, char16_t(u'0' + i));
        SaveSettings(u"QuizzleRootTest", u"Race", std::vector<Setting>{{key, u"x"}}, a);
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  for (int w = 0; w < 4; ++w)
    for (int i = 0; i < 10; ++i) {
      const std::u16string key = u"W" + std::u16string(1, char16_t(u'0' + w)) + std::u16string(1, char16_t(u'0' + i));
      EXPECT_EQ(GetSetting(u"QuizzleRootTest", u"Race", key, u"lost", a), u"x");
    }
  fs::remove_all(a);
  fs::remove_all(b);
}

}  // namespace
