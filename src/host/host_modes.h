#pragma once
// chathost's three ways to run: a replay, the local demo game, and live (offline or on IRC).
// Each returns the process exit code.
#include <string>
#include <vector>

#include "host/host_options.h"

namespace quizzle::chathost {

// What main knows of the plug-ins: the classes to create, in order, and the menu entry of the
// bundled plug-in, which the demo clicks.
struct PluginChoice {
  std::vector<std::string> progIds;
  std::string demoMenuEntry;
};

int RunReplay(const HostOptions& options, const PluginChoice& plugins);
int RunDemo(const HostOptions& options, const PluginChoice& plugins);
int RunLive(const HostOptions& options, const PluginChoice& plugins, const std::string& password);

}  // namespace quizzle::chathost
