#pragma once
// A throw-away home for one test's plug-ins: its own class registry and settings (XDG folders),
// and module copies each with a Trivia folder, so the user's files are never touched.
#include <filesystem>
#include <map>
#include <string>

#include "support/temp_folder.h"

namespace quizzle::chathost::testing {

class PluginSandbox {
 public:
  PluginSandbox();

  // Copies `module` into the sandbox, beside a Trivia folder with an empty Custom.dat; returns
  // the copy's path.
  std::filesystem::path InstallModule(const std::filesystem::path& module);
  // Writes a file into the Trivia folder of the installed module.
  void WriteTriviaFile(const std::string& name, const std::string& content) const;
  std::string ReadTriviaFile(const std::string& name) const;
  // XDG_DATA_HOME and XDG_CONFIG_HOME inside the sandbox, for the programs the test starts.
  std::map<std::string, std::string> Environment() const;
  const std::filesystem::path& Root() const { return folder_.path(); }

 private:
  quizzle::testing::TempFolder folder_;
};

}  // namespace quizzle::chathost::testing
