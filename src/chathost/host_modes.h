#pragma once
// chathost's three ways to run: a replay, the local demo game, and live (offline or on IRC).
// Each returns the process exit code.
#include <string>
#include <vector>

#include "chathost/host_options.h"
#include "chathost/irc_client.h"

namespace quizzle::chathost {

// What main knows of the plug-ins: the classes to create, in order, and the menu entry of the
// bundled plug-in, which the demo clicks.
struct PluginChoice {
  std::vector<std::string> progIds;
  std::string demoMenuEntry;
};

int RunReplay(const HostOptions& options, const PluginChoice& plugins);
int RunDemo(const HostOptions& options, const PluginChoice& plugins);
// Ends with ServerGaveUp when the IRC server cannot be used (see IrcListener::OnGaveUp).
inline constexpr int ServerGaveUp = 3;
// Ends with InputEnded when standard input is not a terminal and ends (without --no-input).
inline constexpr int InputEnded = 4;
int RunLive(const HostOptions& options, const PluginChoice& plugins, const std::string& password,
            const IrcIdentity& identity);

}  // namespace quizzle::chathost
