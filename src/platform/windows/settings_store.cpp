// The per-user settings: HKEY_CURRENT_USER\Software\<application>\<section>, one string value
// per key; under a root a host gave, INI files as on Linux.
#include "platform/settings_store.h"

#include <windows.h>

#include "platform/failure.h"
#include "platform/ini_settings.h"
#include "platform/utf16.h"
#include "platform/windows/wide_text.h"

namespace quizzle::platform {
namespace {

// Quizzle and Main give Software\Quizzle\Main. A backslash inside either name would add a further
// key level.
std::wstring SectionKey(std::u16string_view application, std::u16string_view section) {
  return L"Software\\" + Wide(application) + L"\\" + Wide(section);
}

// For error texts only: it leaves out the Software prefix that the real key has.
std::string Describe(std::u16string_view application, std::u16string_view section, std::u16string_view key) {
  return ToUtf8(application) + "\\" + ToUtf8(section) + "\\" + ToUtf8(key);
}

}  // namespace

// Only settings under a given root have a file to name, so an empty root throws.
std::filesystem::path SettingsFile(std::u16string_view application, const std::filesystem::path& root) {
  if (root.empty())
    throw Failure(ErrorNumber::FileNotFound, "The user's own settings live in the registry, in no file");
  return IniSettingsFile(root, application);
}

std::u16string GetSetting(std::u16string_view application, std::u16string_view section, std::u16string_view key,
                          std::u16string_view defaultValue, const std::filesystem::path& root) {
  // The root alone picks the store; a key missing from the INI file is not looked up in the
  // registry.
  if (!root.empty()) return GetIniSetting(IniSettingsFile(root, application), section, key, defaultValue);
  const std::wstring subKey = SectionKey(application, section);
  const std::wstring valueName = Wide(key);
  // 64 characters are a first guess; the loop grows the buffer for longer values.
  std::wstring value(64, L'\0');
  for (;;) {
    // The call counts in bytes and overwrites this with the size it found, so it is set afresh on
    // each round.
    DWORD bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), valueName.c_str(), RRF_RT_REG_SZ, nullptr,
                                        value.data(), &bytes);
    if (status == ERROR_MORE_DATA) {
      // bytes now holds the size needed: 200 bytes give 100 characters, plus one to spare. The
      // value may have grown again by the next read, hence a loop and not a single retry.
      value.resize(bytes / sizeof(wchar_t) + 1);
      continue;
    }
    // A missing key, a missing value or one of another type all read as never saved.
    if (status != ERROR_SUCCESS) return std::u16string(defaultValue);
    // The size includes the closing null: "abc" comes back as 8 bytes, so 4 characters, and the
    // loop below strips it to 3. A saved empty string thus reads as empty, not as the default.
    value.resize(bytes / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    return Utf16(value);
  }
}

void SaveSetting(std::u16string_view application, std::u16string_view section, std::u16string_view key,
                 std::u16string_view value, const std::filesystem::path& root) {
  if (!root.empty()) {
    // The span below points at this local, which outlives the call.
    const Setting setting{std::u16string(key), std::u16string(value)};
    return SaveIniSettings(IniSettingsFile(root, application), section, std::span(&setting, 1));
  }
  const std::wstring subKey = SectionKey(application, section);
  const std::wstring valueName = Wide(key);
  const std::wstring data = Wide(value);
  // Creates the key if it is missing. The size must be in bytes and count the closing null: "abc"
  // is (3 + 1) * 2 = 8.
  const LSTATUS status = RegSetKeyValueW(HKEY_CURRENT_USER, subKey.c_str(), valueName.c_str(), REG_SZ, data.c_str(),
                                         static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  if (status == ERROR_SUCCESS) return;
  const std::string where = Describe(application, section, key);
  // A refused write gets its own error number; other failures share one and keep the system's code
  // in the text.
  if (status == ERROR_ACCESS_DENIED) {
    throw Failure(ErrorNumber::PermissionDenied, "The setting " + where + " may not be written");
  }
  throw Failure(ErrorNumber::PathFileAccess,
                "The setting " + where + " could not be written (error " + std::to_string(status) + ")");
}

// In the registry the values of one key are written one by one: it offers no transaction here.
void SaveSettings(std::u16string_view application, std::u16string_view section, std::span<const Setting> settings,
                  const std::filesystem::path& root) {
  if (!root.empty()) return SaveIniSettings(IniSettingsFile(root, application), section, settings);
  // A failing write throws out of the loop: if the second of three fails, the first stays saved
  // and the third is not tried.
  for (const Setting& setting : settings) SaveSetting(application, section, setting.key, setting.value);
}

}  // namespace quizzle::platform
