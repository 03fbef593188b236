#pragma once
// The settings store kept as INI files, one per application under a root folder: what the
// settings store is on Linux, and on every system under a root a host gave.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/settings_store.h"

namespace quizzle::platform {

// <root>/<application>/settings.ini. Throws quizzle::Failure for an application name that is
// no single folder name (empty, ".", "..", holding '/', '\' or NUL).
std::filesystem::path IniSettingsFile(const std::filesystem::path& root, std::u16string_view application);

std::u16string GetIniSetting(const std::filesystem::path& file, std::u16string_view section, std::u16string_view key,
                             std::u16string_view defaultValue);
void SaveIniSettings(const std::filesystem::path& file, std::u16string_view section, std::span<const Setting> settings);

}  // namespace quizzle::platform
