#include "plugin_sandbox.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quizzle::chathost::testing {

namespace fs = std::filesystem;

PluginSandbox::PluginSandbox() {
  std::string pattern = (fs::temp_directory_path() / "chathost-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  // Readable by a server that drops its privileges to another user.
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
}

PluginSandbox::~PluginSandbox() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

fs::path PluginSandbox::InstallModule(const fs::path& module) {
  const fs::path folder = root_ / "plugins";
  trivia_ = folder / "Trivia";
  fs::create_directories(trivia_);
  const fs::path copy = folder / module.filename();
  fs::copy_file(module, copy, fs::copy_options::overwrite_existing);
  WriteTriviaFile("Custom.dat", "");
  return copy;
}

void PluginSandbox::WriteTriviaFile(const std::string& name, const std::string& content) {
  std::ofstream(trivia_ / name, std::ios::binary) << content;
}

std::string PluginSandbox::ReadTriviaFile(const std::string& name) const {
  std::ifstream in(trivia_ / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::map<std::string, std::string> PluginSandbox::Environment() const {
  return {{"XDG_DATA_HOME", (root_ / "data").string()}, {"XDG_CONFIG_HOME", (root_ / "config").string()},
          {"NO_COLOR", "1"}, {"LC_ALL", "C"}};
}

}  // namespace quizzle::chathost::testing
