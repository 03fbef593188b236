#pragma once
// chathost's three ways to run: a replay, the local demo game, and live (offline or on IRC).
// Each returns the process exit code.
#include <string>
#include <vector>

#include "host/host_options.h"

namespace quizzle::chathost {

// `progIds`: the plug-ins to create, in order.
int RunReplay(const HostOptions& options, const std::vector<std::string>& progIds);
int RunDemo(const HostOptions& options, const std::vector<std::string>& progIds);
int RunLive(const HostOptions& options, const std::vector<std::string>& progIds, const std::string& password);

}  // namespace quizzle::chathost
