#pragma once
// Version information of a component module. A module declares it once with
// DECLARE_AUTOMATION_VERSION_INFO; the registration tool reads it from the loaded module before
// it calls the module's registration entry point, and refuses a module whose string table lacks
// "OLESelfRegister". Loading runs the module's static constructors first: the marker keeps a
// module from being asked to register, it does not keep its code from running.
#include <cstdint>
#include <optional>
#include <string_view>

struct AutomationVersionString {
  const char* key;
  const char* value;
};

struct AutomationVersionInfoBlock {
  std::uint32_t layoutVersion;  // AUTOMATION_VERSION_INFO_LAYOUT; lets a reader reject a stranger
  std::uint16_t fileVersionMajor;
  std::uint16_t fileVersionMinor;
  const AutomationVersionString* strings;
  std::uint32_t stringCount;
};

#define AUTOMATION_VERSION_INFO_LAYOUT 1u
#define AUTOMATION_VERSION_INFO_SYMBOL "AutomationVersionInfo"

extern "C" __attribute__((visibility("default"))) const AutomationVersionInfoBlock AutomationVersionInfo;

// DECLARE_AUTOMATION_VERSION_INFO(1, 0, {"OLESelfRegister", ""}, {"ProductName", "Quizzle"})
#define DECLARE_AUTOMATION_VERSION_INFO(major, minor, ...)                                                     \
  namespace {                                                                                                  \
  constexpr AutomationVersionString automationVersionStrings[] = {__VA_ARGS__};                                \
  }                                                                                                            \
  extern "C" __attribute__((visibility("default"))) const AutomationVersionInfoBlock AutomationVersionInfo = { \
      AUTOMATION_VERSION_INFO_LAYOUT, (major), (minor), automationVersionStrings,                              \
      sizeof automationVersionStrings / sizeof automationVersionStrings[0]}

namespace quizzle::automation {

// The value stored under `key` (compared exactly), or nothing.
std::optional<std::string_view> VersionString(const AutomationVersionInfoBlock& block, std::string_view key);
bool IsSelfRegistering(const AutomationVersionInfoBlock& block);

}  // namespace quizzle::automation
