#include "plugin_sandbox.h"

namespace quizzle::chathost::testing {
namespace {

namespace fs = std::filesystem;

// Where the module copies and their Trivia folder live below the sandbox's own folder.
const fs::path ModuleSubfolder = "plugins";
const fs::path TriviaSubfolder = ModuleSubfolder / "Trivia";

}  // namespace

PluginSandbox::PluginSandbox() {
  // Readable by a server that drops its privileges to another user.
  fs::permissions(Root(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
}

fs::path PluginSandbox::InstallModule(const fs::path& module) {
  WriteTriviaFile("Custom.dat", "");  // makes the folders on the way
  const fs::path copy = Root() / ModuleSubfolder / module.filename();
  fs::copy_file(module, copy, fs::copy_options::overwrite_existing);
  return copy;
}

void PluginSandbox::WriteTriviaFile(const std::string& name, const std::string& content) const {
  folder_.Write(TriviaSubfolder / name, content);
}

std::string PluginSandbox::ReadTriviaFile(const std::string& name) const { return folder_.Read(TriviaSubfolder / name); }

std::map<std::string, std::string> PluginSandbox::Environment() const {
  return {{"XDG_DATA_HOME", (Root() / "data").string()}, {"XDG_CONFIG_HOME", (Root() / "config").string()},
          {"NO_COLOR", "1"}, {"LC_ALL", "C"}};
}

}  // namespace quizzle::chathost::testing
