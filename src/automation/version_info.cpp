/*
 * Looks keys up in a module's version table by a linear scan, where the first match wins.
 */
#include "automation/version_info.h"

namespace quizzle::automation {

std::optional<std::string_view> VersionString(const AutomationVersionInfoBlock& block, std::string_view key) {
  for (std::uint32_t i = 0; i < block.stringCount; ++i) {
    const AutomationVersionString& entry = block.strings[i];
    // A null value reads as empty text, so a key without a value still counts as present.
    if (entry.key != nullptr && key == entry.key) return std::string_view(entry.value ? entry.value : "");
  }
  return std::nullopt;
}

bool IsSelfRegistering(const AutomationVersionInfoBlock& block) {
  return VersionString(block, "OLESelfRegister").has_value();
}

}  // namespace quizzle::automation
