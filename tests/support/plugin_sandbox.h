#pragma once
// A throw-away home for one test's plug-ins: module copies in a folder of their own beside
// their Trivia folder, and per-user data, state and settings folders (the class registry and the
// settings store), so the user's own files are never touched.
#include <filesystem>
#include <map>
#include <string>

#include "support/temp_folder.h"

namespace quizzle::testing {

class PluginSandbox {
 public:
  // Readable by a server that drops its privileges to another user.
  PluginSandbox() { folder_.OpenToOthers(); }

  // Copies `module` into the module folder, beside an empty Trivia folder; returns the copy.
  std::filesystem::path InstallModule(const std::filesystem::path& module) const {
    std::filesystem::create_directories(TriviaFolder());
    const std::filesystem::path copy = ModuleFolder() / module.filename();
    std::filesystem::copy_file(module, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
  }
  void WriteTriviaFile(const std::string& name, const std::string& bytes) const {
    folder_.Write(TriviaFolder() / name, bytes);
  }
  // The bytes of the Trivia folder's file `name`; "" when there is no such file.
  std::string ReadTriviaFile(const std::string& name) const { return folder_.Read(TriviaFolder() / name); }

  const std::filesystem::path& Root() const { return folder_.path(); }
  std::filesystem::path ModuleFolder() const { return Root() / "plugins"; }
  std::filesystem::path TriviaFolder() const { return ModuleFolder() / "Trivia"; }
  std::filesystem::path DataHome() const { return Root() / "data"; }
  std::filesystem::path ConfigHome() const { return Root() / "config"; }
  std::filesystem::path StateHome() const { return Root() / "state"; }
  // The environment of a program started in the sandbox: its folders, no colours, the C locale.
  std::map<std::string, std::string> Environment() const {
    return {{"XDG_DATA_HOME", DataHome().string()},
            {"XDG_CONFIG_HOME", ConfigHome().string()},
            {"XDG_STATE_HOME", StateHome().string()},
            {"NO_COLOR", "1"},
            {"LC_ALL", "C"}};
  }

 private:
  TempFolder folder_;
};

}  // namespace quizzle::testing
