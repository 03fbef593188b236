/*
 * Checks where the configuration and data folders are placed for different values of the XDG
 * variables and HOME. Each test sets the environment through ScopedEnvironment objects before
 * asking for a folder.
 */
#include "platform/xdg_dirs.h"

#include <gtest/gtest.h>

#include "support/scoped_environment.h"

namespace quizzle::platform {
namespace {

using testing::ScopedEnvironment;

TEST(XdgDirs, AbsoluteSettingWinsAndAnythingElseFallsBackUnderHome) {
  const ScopedEnvironment home("HOME", "/home/tester");
  const struct {
    const char* value;  // of both variables
    std::filesystem::path config;
    std::filesystem::path data;
  } cases[] = {
      {"/srv/x", "/srv/x", "/srv/x"},
      {nullptr, "/home/tester/.config", "/home/tester/.local/share"},
      {"", "/home/tester/.config", "/home/tester/.local/share"},
      {"relative/dir", "/home/tester/.config", "/home/tester/.local/share"},
  };
  for (const auto& c : cases) {
    // The variables change with each row, so the functions must read them at every call; a
    // remembered first answer would fail the second row.
    const ScopedEnvironment config("XDG_CONFIG_HOME", c.value), data("XDG_DATA_HOME", c.value);
    EXPECT_EQ(ConfigHome(), c.config) << "XDG_CONFIG_HOME=" << (c.value ? c.value : "(unset)");
    EXPECT_EQ(DataHome(), c.data) << "XDG_DATA_HOME=" << (c.value ? c.value : "(unset)");
  }
}

TEST(XdgDirs, WithoutHomeTheUserDatabaseNamesTheHomeFolder) {
  // XDG_CONFIG_HOME is cleared too, since an absolute value would win before the home folder is
  // looked up. That folder differs between machines, so only its form is checked.
  const ScopedEnvironment home("HOME", nullptr), config("XDG_CONFIG_HOME", nullptr);
  const std::filesystem::path folder = ConfigHome();
  EXPECT_TRUE(folder.is_absolute()) << folder;
  EXPECT_EQ(folder.filename(), ".config") << folder;
}

}  // namespace
}  // namespace quizzle::platform
