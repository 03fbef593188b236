/*
 * Gives each application its own settings.ini under a root and converts between the callers'
 * UTF-16 and the document's UTF-8. Nothing is cached: a read parses the file again, and a save is
 * one call of UpdateIniFile.
 */
#include "platform/ini_settings.h"

#include "platform/failure.h"
#include "platform/ini_file.h"
#include "platform/utf16.h"

namespace quizzle::platform {

namespace {

// The application name becomes one folder name, so it may not climb out of the store.
std::filesystem::path ApplicationFolder(std::u16string_view application) {
  const std::string name = ToUtf8(application);
  // The explicit length 3 keeps the NUL in the searched set; a view made from the bare literal
  // would end before it.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) {
    throw Failure(ErrorNumber::BadFileName, "\"" + name + "\" is not a usable application name for settings.");
  }
  // From char8_t the path takes the bytes as UTF-8, whatever the system's narrow encoding.
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

}  // namespace

std::filesystem::path IniSettingsFile(const std::filesystem::path& root, std::u16string_view application) {
  return root / ApplicationFolder(application) / "settings.ini";
}

std::u16string GetIniSetting(const std::filesystem::path& file, std::u16string_view section, std::u16string_view key,
                             std::u16string_view defaultValue) {
  // A key stored with an empty value returns "", not the default.
  const auto value = ReadIniFile(file).Get(ToUtf8(section), ToUtf8(key));
  return value ? FromUtf8(*value) : std::u16string(defaultValue);
}

void SaveIniSettings(const std::filesystem::path& file, std::u16string_view section,
                     std::span<const Setting> settings) {
  UpdateIniFile(file, [&](IniDocument& document) {
    for (const Setting& setting : settings) document.Set(ToUtf8(section), ToUtf8(setting.key), ToUtf8(setting.value));
  });
}

}  // namespace quizzle::platform
