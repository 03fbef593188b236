#pragma once
// Writes each effect of a replay as one line, "<kind> <details>", the same on every run:
//   info TEXT | menu ENTRY | chat COLOUR TEXT | dontswitch NAME True|False | verdict True|False
//   error NUMBER OPERATION: DESCRIPTION | send TEXT | emote TEXT | notice TEXT
// What others say is the replay's input and is not repeated; control characters in the text are
// shown as the terminal shows them (hosting/visible_text.h).
#include <ostream>

#include "chathost/host_display.h"

namespace quizzle::chathost {

class ReplayDisplay final : public HostDisplay {
 public:
  explicit ReplayDisplay(std::ostream& out) : out_(out) {}
  void PluginInfo(std::string_view line) override;
  void PluginMenuEntry(std::string_view entry) override;
  void PluginChat(std::int32_t colour, std::string_view text) override;
  void ProfileLock(std::string_view pluginName, bool locked) override;
  void Verdict(bool consumed) override;
  void Error(std::string_view operation, std::int32_t number, std::string_view description) override;
  void OwnLine(std::string_view nick, std::string_view text, bool emote) override;
  void Incoming(const hosting::ChatEvent& event) override;
  void Notice(std::string_view text) override;

 private:
  std::ostream& out_;
};

}  // namespace quizzle::chathost
