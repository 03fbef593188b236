// chathost: runs chat-bot plug-ins in a chat window, against an IRC channel, a transcript or a
// local demo game.
#include <langinfo.h>

#include <clocale>
#include <csignal>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "chathost/host_modes.h"
#include "chathost/host_options.h"
#include "hosting/plugin_registration.h"

namespace {

using namespace quizzle::chathost;
namespace hosting = quizzle::hosting;

// The plug-in chathost ships with, and registers on its first start: beside chathost in a build
// tree, in ../lib/quizzle/ of an installed prefix.
const hosting::BundledModule Quizzle{"Quizzle.clsPlugin", "Quizzle.so", {".", "../lib/quizzle"}};
constexpr char QuizzleMenuEntry[] = "Quizzle";

int Run(const HostOptions& options) {
  std::string passwordProblem;
  const std::string password = ReadPassword(options, passwordProblem);
  if (!passwordProblem.empty()) {
    std::cerr << "chathost: " << passwordProblem << "\n";
    return 2;
  }
  std::vector<std::string> requested = options.plugins;
  if (requested.empty()) requested.push_back(Quizzle.progId);
  std::vector<std::string> problems;
  const PluginChoice plugins{hosting::PreparePlugins(requested, Quizzle, hosting::ProgramFolder(), problems),
                             QuizzleMenuEntry};
  for (const std::string& problem : problems) std::cerr << "chathost: " << problem << "\n";
  if (const auto notice = hosting::BundledModuleNotice(requested, Quizzle))
    std::cerr << "chathost: " << *notice << "\n";

  if (options.replayFile) return RunReplay(options, plugins);
  if (options.demo) return RunDemo(options, plugins);
  return RunLive(
      options, plugins, password,
      IrcIdentity{.userName = "quizzle", .realName = "Quizzle chathost", .keepaliveToken = "quizzle-keepalive"});
}

// The line editor reads characters in the user's character set; in the plain C locale it would
// drop every accented letter typed. Chat is UTF-8, so the C locale gives way to C.UTF-8. Only the
// character type is taken from the locale: numbers keep Quizzle's own rules.
void UseTheTerminalsCharacters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

int main(int argc, char** argv) {
  UseTheTerminalsCharacters();
  // Past a file-size limit a write must fail (a plug-in reports a full disk), not end the host.
  std::signal(SIGXFSZ, SIG_IGN);
  const auto parsed = ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "chathost: " << *error << "\n";
    return 2;
  }
  const HostOptions& options = std::get<HostOptions>(parsed);
  if (options.help || options.version) {
    std::cout << (options.help ? HostUsage() : HostVersion());
    return 0;
  }
  try {
    return Run(options);
  } catch (const std::exception& error) {
    // A failure nothing else caught, such as a socket that cannot be set up.
    std::cerr << "chathost: " << error.what() << "\n";
    return 1;
  }
}
