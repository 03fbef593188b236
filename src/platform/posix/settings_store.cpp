// The settings store kept as one INI file per application, sections and keys as given.
#include "platform/settings_store.h"

#include "platform/failure.h"
#include "platform/ini_file.h"
#include "platform/utf16.h"
#include "platform/xdg_dirs.h"

namespace quizzle::platform {

namespace {

// The application name becomes one folder name, so it may not climb out of the store.
std::filesystem::path ApplicationFolder(std::u16string_view application) {
  const std::string name = ToUtf8(application);
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
    throw Failure(ErrorNumber::BadFileName,
                  "\"" + name + "\" is not a usable application name for settings.");
  }
  return name;
}

}  // namespace

std::filesystem::path SettingsFile(std::u16string_view application) {
  return ConfigHome() / ApplicationFolder(application) / "settings.ini";
}

std::u16string GetSetting(std::u16string_view application, std::u16string_view section,
                          std::u16string_view key, std::u16string_view defaultValue) {
  const auto value = ReadIniFile(SettingsFile(application)).Get(ToUtf8(section), ToUtf8(key));
  return value ? FromUtf8(*value) : std::u16string(defaultValue);
}

void SaveSetting(std::u16string_view application, std::u16string_view section, std::u16string_view key,
                 std::u16string_view value) {
  const Setting setting{std::u16string(key), std::u16string(value)};
  SaveSettings(application, section, std::span(&setting, 1));
}

void SaveSettings(std::u16string_view application, std::u16string_view section, std::span<const Setting> settings) {
  UpdateIniFile(SettingsFile(application), [&](IniDocument& document) {
    for (const Setting& setting : settings) document.Set(ToUtf8(section), ToUtf8(setting.key), ToUtf8(setting.value));
  });
}

}  // namespace quizzle::platform
