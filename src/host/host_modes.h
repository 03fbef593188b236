#pragma once
// chathost's three ways to run: a replay, the local demo game, and live (offline or on IRC).
// Each returns the process exit code.
#include <string>
#include <vector>

#include "host/host_options.h"
#include "host/irc_client.h"

namespace quizzle::chathost {

// `progIds`: the plug-ins to create, in order.
int RunReplay(const HostOptions& options, const std::vector<std::string>& progIds);
int RunDemo(const HostOptions& options, const std::vector<std::string>& progIds);
// Ends with ServerGaveUp when the IRC server cannot be used (see IrcListener::OnGaveUp).
inline constexpr int ServerGaveUp = 3;
int RunLive(const HostOptions& options, const std::vector<std::string>& progIds, const std::string& password,
            const IrcIdentity& identity);

}  // namespace quizzle::chathost
