#pragma once
// How long a host waits, when it lets its plug-ins go, for a plug-in call still running, and why.
// Such a call (a typing delay of seconds) cannot be interrupted: once the wait is over the host
// leaves it to end by itself on the apartment thread and does not release that plug-in
// (PluginHost::Shutdown returns false).
#include <chrono>

namespace quizzle::hosting::release_wait {

using namespace std::chrono_literals;

// A host that ends its process (chathost): the user waits for the prompt, so it is gone within
// a second. First the calls already queued (lines typed or piped in just before) may finish...
inline constexpr auto QuittingQueuedCalls = 400ms;
// ... then the releases may take this long; a call still running is left behind as the process ends.
inline constexpr auto QuittingRelease = 300ms;

// A plug-in inside the user's own chat client (WeeChat): the client is frozen while it waits.
inline constexpr auto InsideClient = 500ms;

// A module of a bouncer (ZNC) that runs on unattended: a call left behind keeps its plug-in
// unreleased until the bouncer restarts, so the wait is longer, though every user and network of
// the bouncer waits with it.
inline constexpr auto InsideBouncer = 1000ms;

}  // namespace quizzle::hosting::release_wait
