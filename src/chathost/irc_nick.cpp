#include "chathost/irc_nick.h"

#include <algorithm>

namespace quizzle::chathost {

void NickChooser::Restart() {
  tried_.clear();
  tried_.push_back(Candidate(0).value_or(wanted_));
}

std::optional<std::string> NickChooser::Candidate(std::size_t index) const {
  const std::string suffix = index == 0 ? "" : index == 1 ? "_" : "_" + std::to_string(index);
  if (!limit_) return wanted_ + suffix;
  // The suffix keeps the nicks apart, so the wanted part is what gets cut.
  if (suffix.size() >= *limit_ && index != 0) return std::nullopt;
  return wanted_.substr(0, *limit_ - std::min(suffix.size(), *limit_)) + suffix;
}

bool NickChooser::Next() {
  if (tried_.size() >= MostTries) return false;
  // From the start each time: a limit learned since may make an earlier form new again.
  for (std::size_t index = 0;; ++index) {
    const auto nick = Candidate(index);
    if (!nick) return false;
    if (std::find(tried_.begin(), tried_.end(), *nick) == tried_.end()) {
      tried_.push_back(*nick);
      return true;
    }
  }
}

}  // namespace quizzle::chathost
