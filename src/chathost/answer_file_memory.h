#pragma once
// The answer file each server and channel played with last, so that chathost loads it again at
// the next start: kept for the user in $XDG_STATE_HOME/quizzle/chathost.ini (~/.local/state), one
// key "SERVER:PORT CHANNEL" in the section [answer files] each.
#include <filesystem>
#include <optional>
#include <string>

namespace quizzle::chathost {

class AnswerFileMemory {
 public:
  AnswerFileMemory(std::filesystem::path file, std::string server, std::string channel)
      : file_(std::move(file)), key_(std::move(server) + " " + std::move(channel)) {}
  // The user's own file; throws quizzle::Failure when there is no home folder to keep it in.
  static std::filesystem::path UserFile();

  // Nothing when none is remembered (or the file cannot be read).
  std::optional<std::string> Remembered() const;
  // An empty `answerFile` forgets. Throws quizzle::Failure naming the file when it cannot be
  // written.
  void Remember(const std::string& answerFile) const;

 private:
  std::filesystem::path file_;
  std::string key_;
};

}  // namespace quizzle::chathost
