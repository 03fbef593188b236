#pragma once
// The store of text settings addressed by application, section and key.
//
// Where it lives: `root`, when a host gives one (each plug-in object may have its own), holds one
// INI file per application, <root>/<application>/settings.ini, on every system. Without a root it
// is the user's own store: $XDG_CONFIG_HOME/<application>/settings.ini (~/.config when
// XDG_CONFIG_HOME is unset or not absolute), on Windows the per-user registry. Writes are atomic
// and locked against other processes; what cannot be read in a damaged file counts as missing.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace quizzle::platform {

std::u16string GetSetting(std::u16string_view application, std::u16string_view section, std::u16string_view key,
                          std::u16string_view defaultValue, const std::filesystem::path& root = {});
// Throws quizzle::Failure when the store refuses the write (PermissionDenied, PathFileAccess...).
void SaveSetting(std::u16string_view application, std::u16string_view section, std::u16string_view key,
                 std::u16string_view value, const std::filesystem::path& root = {});

struct Setting {
  std::u16string key;
  std::u16string value;
};
// Writes all of `settings` in one section at once: another process reading or writing the store
// sees either none or all of them (the registry offers no such update: there they are written one
// by one). Throws like SaveSetting; a refused write writes none.
void SaveSettings(std::u16string_view application, std::u16string_view section, std::span<const Setting> settings,
                  const std::filesystem::path& root = {});

// The INI file that holds `application`'s settings (Linux; on Windows under a root only).
std::filesystem::path SettingsFile(std::u16string_view application, const std::filesystem::path& root = {});

}  // namespace quizzle::platform
