/*
 * Turns the comma-separated setting into a list of names and back, and decides from that list
 * whether a sender may ask. Load passes the stored text to the parsing constructor and Save writes
 * what SettingText joins, so a load followed by a save also tidies stray blanks and commas.
 */
#include "trivia/recognise/trusted_bots.h"

#include <algorithm>
#include <exception>

#include "platform/ascii_text.h"
#include "platform/lower_case.h"
#include "platform/settings_store.h"
#include "platform/text_cuts.h"

namespace quizzle {
namespace {

constexpr std::u16string_view Application = u"Quizzle";
constexpr std::u16string_view Section = u"Trivia";
constexpr std::u16string_view Key = u"Bots";

}  // namespace

TrustedBots::TrustedBots(std::u16string_view commaSeparatedNames) {
  std::optional<std::u16string_view> rest = commaSeparatedNames;
  while (rest) {
    const auto split = platform::SplitAtFirst(*rest, u",");
    if (const std::u16string_view name = platform::TrimBlanks(split.before); !name.empty()) names_.emplace_back(name);
    // No further comma leaves `rest` without a value, which ends the loop; "a, ,b" yields "a" and
    // "b".
    rest = split.after;
  }
}

bool TrustedBots::MayAsk(std::u16string_view sender) const {
  return names_.empty() || std::any_of(names_.begin(), names_.end(), [sender](const std::u16string& name) {
           return platform::EqualsIgnoringCase(name, sender);
         });
}

std::u16string TrustedBots::SettingText() const {
  std::u16string text;
  for (const std::u16string& name : names_) {
    // Empty text marks the first name reliably, because the constructor never stores an empty one.
    if (!text.empty()) text += u',';
    text += name;
  }
  return text;
}

TrustedBots TrustedBots::Load(const std::filesystem::path& settingsRoot) {
  try {
    return TrustedBots(platform::GetSetting(Application, Section, Key, u"", settingsRoot));
  } catch (const std::exception&) {
    return TrustedBots();
  }
}

void TrustedBots::Save(const std::filesystem::path& settingsRoot) const {
  platform::SaveSetting(Application, Section, Key, SettingText(), settingsRoot);
}

}  // namespace quizzle
