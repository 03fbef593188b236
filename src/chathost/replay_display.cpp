#include "chathost/replay_display.h"

#include "hosting/visible_text.h"

namespace quizzle::chathost {
namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
// What the plug-ins say may hold what others said, controls included: shown as on the terminal.
std::string Shown(std::string_view text) { return hosting::VisibleControls(text); }
}  // namespace

// Every line is flushed so a reader sees effects as they happen, also across a blocking delay.
void ReplayDisplay::PluginInfo(std::string_view line) { out_ << "info " << Shown(line) << std::endl; }
void ReplayDisplay::PluginMenuEntry(std::string_view entry) { out_ << "menu " << Shown(entry) << std::endl; }
void ReplayDisplay::PluginChat(std::int32_t colour, std::string_view text) {
  out_ << "chat " << colour << ' ' << Shown(text) << std::endl;
}
void ReplayDisplay::ProfileLock(std::string_view pluginName, bool locked) {
  out_ << "dontswitch " << Shown(pluginName) << ' ' << TrueFalse(locked) << std::endl;
}
void ReplayDisplay::Verdict(bool consumed) { out_ << "verdict " << TrueFalse(consumed) << std::endl; }
void ReplayDisplay::Error(std::string_view operation, std::int32_t number, std::string_view description) {
  out_ << "error " << number << ' ' << Shown(operation) << ": " << Shown(description) << std::endl;
}
void ReplayDisplay::OwnLine(std::string_view, std::string_view text, bool emote) {
  out_ << (emote ? "emote " : "send ") << Shown(text) << std::endl;
}
void ReplayDisplay::Incoming(const hosting::ChatEvent&) {}
void ReplayDisplay::Notice(std::string_view text) { out_ << "notice " << Shown(text) << std::endl; }

}  // namespace quizzle::chathost
