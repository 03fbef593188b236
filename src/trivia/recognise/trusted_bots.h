#pragma once
// Which senders may ask questions: the names kept under application "Quizzle", section
// "Trivia", key "Bots", separated by commas. An empty list lets every sender ask.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quizzle {

class TrustedBots {
 public:
  TrustedBots() = default;
  explicit TrustedBots(std::u16string_view commaSeparatedNames);  // blanks around names dropped
  bool MayAsk(std::u16string_view sender) const;                  // case-insensitive
  bool IsEmpty() const noexcept { return names_.empty(); }
  std::u16string SettingText() const;  // "name1,name2"
  const std::vector<std::u16string>& Names() const noexcept { return names_; }

  // From the settings store under `settingsRoot` (empty: the user's own); unreadable counts as empty.
  static TrustedBots Load(const std::filesystem::path& settingsRoot = {});
  void Save(const std::filesystem::path& settingsRoot = {}) const;  // throws quizzle::Failure when the store refuses

 private:
  std::vector<std::u16string> names_;
};

}  // namespace quizzle
