#pragma once
// A throw-away home for one test's plug-ins: its own class registry and settings (XDG folders),
// and module copies each with a Trivia folder, so the user's files are never touched.
#include <filesystem>
#include <map>
#include <string>

namespace quizzle::chathost::testing {

class PluginSandbox {
 public:
  PluginSandbox();
  ~PluginSandbox();
  PluginSandbox(const PluginSandbox&) = delete;
  PluginSandbox& operator=(const PluginSandbox&) = delete;

  // Copies `module` into the sandbox, beside an empty Trivia folder with an empty Custom.dat;
  // returns the copy's path.
  std::filesystem::path InstallModule(const std::filesystem::path& module);
  // Writes a file into the Trivia folder of the installed module.
  void WriteTriviaFile(const std::string& name, const std::string& content);
  std::string ReadTriviaFile(const std::string& name) const;
  // XDG_DATA_HOME and XDG_CONFIG_HOME inside the sandbox, for the programs the test starts.
  std::map<std::string, std::string> Environment() const;
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path trivia_;
};

}  // namespace quizzle::chathost::testing
