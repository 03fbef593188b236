#pragma once
// A HostSide that writes each effect as one line, in the words of chathost's replay
// ("chat 65280 text", "send text" ...), and notes the thread it was called on.
#include <sstream>
#include <string>
#include <thread>

#include "hosting/host_side.h"

namespace quizzle::hosting::testing {

class RecordingSide final : public HostSide {
 public:
  void PluginInfo(std::string_view line) override { Note() << "info " << line << "\n"; }
  void PluginMenuEntry(std::string_view entry) override { Note() << "menu " << entry << "\n"; }
  void PluginChat(std::int32_t colour, std::string_view text) override {
    Note() << "chat " << colour << ' ' << text << "\n";
  }
  void PluginSend(std::string_view text) override { Note() << "send " << text << "\n"; }
  void ProfileLock(std::string_view pluginName, bool locked) override {
    Note() << "dontswitch " << pluginName << (locked ? " True" : " False") << "\n";
  }
  void Verdict(bool consumed) override { Note() << "verdict " << (consumed ? "True" : "False") << "\n"; }
  void Error(std::string_view operation, std::int32_t number, std::string_view description) override {
    Note() << "error " << number << ' ' << operation << ": " << description << "\n";
  }
  void Notice(std::string_view text) override { Note() << "notice " << text << "\n"; }
  void EffectsFrom(std::string_view origin) override { Note() << "from " << origin << "\n"; }

  std::string Lines() const { return lines_.str(); }
  // Whether every effect came on the thread that made this object.
  bool AllOnOwnThread() const { return allOnOwnThread_; }

 private:
  std::ostringstream& Note() {
    if (std::this_thread::get_id() != owner_) allOnOwnThread_ = false;
    return lines_;
  }
  std::ostringstream lines_;
  std::thread::id owner_ = std::this_thread::get_id();
  bool allOnOwnThread_ = true;
};

}  // namespace quizzle::hosting::testing
