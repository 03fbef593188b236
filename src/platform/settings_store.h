#pragma once
// The per-user store of text settings addressed by application, section and key.
// One INI file per application: $XDG_CONFIG_HOME/<application>/settings.ini
// (~/.config when XDG_CONFIG_HOME is unset or not absolute). Writes are atomic and locked
// against other processes; what cannot be read in a damaged file counts as missing.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace quizzle::platform {

std::u16string GetSetting(std::u16string_view application, std::u16string_view section,
                          std::u16string_view key, std::u16string_view defaultValue);
// Throws quizzle::Failure when the store refuses the write (PermissionDenied, PathFileAccess...).
void SaveSetting(std::u16string_view application, std::u16string_view section,
                 std::u16string_view key, std::u16string_view value);

struct Setting {
  std::u16string key;
  std::u16string value;
};
// Writes all of `settings` in one section at once: another process reading or writing the store
// sees either none or all of them. Throws like SaveSetting; a refused write writes none.
void SaveSettings(std::u16string_view application, std::u16string_view section, std::span<const Setting> settings);

std::filesystem::path SettingsFile(std::u16string_view application);

}  // namespace quizzle::platform
