#pragma once
// What becomes of a line the user typed once the plug-ins have had it: one rule for every host.
// A line a plug-in takes goes no further. Chat (any line not starting with "/", and "//text",
// which says "/text") is said, also when a plug-in failed on it: its error is shown, and the
// user's line is not lost. The host's own commands run whatever the plug-ins did. Any other
// command is the host's to answer as unknown, unless a plug-in failed on it: then it was that
// plug-in's own command, and its error says more than "unknown" would.
#include <string_view>

#include "hosting/plugin_set.h"

namespace quizzle::hosting {

enum class TypedLineKind { Chat, HostCommand, OtherCommand };
enum class TypedLineFate { Done, Say, RunHostCommand, Unknown };

// `isHostCommand`: whether the line's first word is one of the host's commands.
TypedLineKind KindOfTypedLine(std::string_view line, bool isHostCommand);
TypedLineFate FateOfTypedLine(TypedLineKind kind, PluginSet::Offer offer);

}  // namespace quizzle::hosting
