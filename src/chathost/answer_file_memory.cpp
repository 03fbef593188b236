#include "chathost/answer_file_memory.h"

#include <exception>

#include "platform/ini_file.h"
#include "platform/xdg_dirs.h"

namespace quizzle::chathost {
namespace {

constexpr char Section[] = "answer files";

}  // namespace

std::filesystem::path AnswerFileMemory::UserFile() { return platform::StateHome() / "quizzle" / "chathost.ini"; }

std::optional<std::string> AnswerFileMemory::Remembered() const {
  try {
    const auto file = platform::ReadIniFile(file_).Get(Section, key_);
    if (file && !file->empty()) return file;
  } catch (const std::exception&) {
    // Unreadable: as if nothing was remembered; the next load writes it afresh or says why not.
  }
  return std::nullopt;
}

void AnswerFileMemory::Remember(const std::string& answerFile) const {
  platform::UpdateIniFile(file_, [&](platform::IniDocument& document) { document.Set(Section, key_, answerFile); });
}

}  // namespace quizzle::chathost
