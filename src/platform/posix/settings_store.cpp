// The settings store: INI files under the host's root, or under the user's configuration folder.
#include "platform/settings_store.h"

#include "platform/ini_settings.h"
#include "platform/xdg_dirs.h"

namespace quizzle::platform {

// ConfigHome() runs only for an empty root, so a given root works even where the user's home
// folder cannot be found.
std::filesystem::path SettingsFile(std::u16string_view application, const std::filesystem::path& root) {
  return IniSettingsFile(root.empty() ? ConfigHome() : root, application);
}

std::u16string GetSetting(std::u16string_view application, std::u16string_view section, std::u16string_view key,
                          std::u16string_view defaultValue, const std::filesystem::path& root) {
  // The path is worked out afresh on each call, so a change to the environment's configuration
  // folder takes effect at once.
  return GetIniSetting(SettingsFile(application, root), section, key, defaultValue);
}

void SaveSetting(std::u16string_view application, std::u16string_view section, std::u16string_view key,
                 std::u16string_view value, const std::filesystem::path& root) {
  // One setting is saved as a batch of one; the span points at this local, which outlives the
  // call.
  const Setting setting{std::u16string(key), std::u16string(value)};
  SaveSettings(application, section, std::span(&setting, 1), root);
}

void SaveSettings(std::u16string_view application, std::u16string_view section, std::span<const Setting> settings,
                  const std::filesystem::path& root) {
  SaveIniSettings(SettingsFile(application, root), section, settings);
}

}  // namespace quizzle::platform
