// chathost: runs chat-bot plug-ins in a chat window, against an IRC channel, a transcript or a
// local demo game.
#include <iostream>
#include <string>
#include <vector>

#include "automation/com_runtime.h"
#include "host/host_modes.h"
#include "host/host_options.h"
#include "host/plugin_registration.h"

namespace {

using namespace quizzle::chathost;

// The plug-ins' programmatic identifiers; module files are registered on the way.
std::vector<std::string> PreparePlugins(const HostOptions& options) {
  std::vector<std::string> requested = options.plugins;
  if (requested.empty()) requested.emplace_back(DefaultPlugin);
  std::vector<std::string> progIds;
  for (const std::string& plugin : requested) {
    std::string problem;
    if (NamesModuleFile(plugin)) {
      problem = RegisterModuleFile(plugin);
      progIds.push_back(ProgIdOfModule(plugin));
    } else {
      problem = EnsureDefaultPluginRegistered(plugin, ProgramFolder());
      progIds.push_back(plugin);
    }
    if (!problem.empty()) std::cerr << "chathost: " << problem << "\n";
  }
  return progIds;
}

// The runtime is entered for the whole run and left after every plug-in is gone.
struct RuntimeSession {
  RuntimeSession() { CoInitialize(nullptr); }
  ~RuntimeSession() {
    CoFreeUnusedLibraries();
    CoUninitialize();
  }
};

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "chathost: " << *error << "\n";
    return 2;
  }
  const HostOptions& options = std::get<HostOptions>(parsed);
  if (options.help) {
    std::cout << HostUsage();
    return 0;
  }
  std::string passwordProblem;
  const std::string password = ReadPassword(options, passwordProblem);
  if (!passwordProblem.empty()) {
    std::cerr << "chathost: " << passwordProblem << "\n";
    return 2;
  }

  RuntimeSession runtime;
  const std::vector<std::string> progIds = PreparePlugins(options);
  if (options.replayFile) return RunReplay(options, progIds);
  if (options.demo) return RunDemo(options, progIds);
  return RunLive(options, progIds, password,
                 IrcIdentity{.userName = "quizzle", .realName = "Quizzle chathost", .keepaliveToken = "quizzle-keepalive"});
}
