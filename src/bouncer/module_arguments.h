#pragma once
// What `loadmod quizzle ARGS` asks for: words that start like a channel name (# & + !) are the
// channels to play in; the others name plug-ins, by class or by module file, in calling order.
#include <string>
#include <string_view>
#include <vector>

namespace quizzle::bouncer {

struct ModuleArguments {
  std::vector<std::string> plugins;   // empty: the host's default plug-in
  std::vector<std::string> channels;  // empty: no channel yet (the `channels` command sets them)

  // The arguments that give these settings back, as ZNC keeps them in its configuration.
  std::string ToString() const;
};

ModuleArguments ParseModuleArguments(std::string_view arguments);

// Whether `word` starts like a channel name.
bool IsChannelName(std::string_view word);

// Whether `channel` is one of the channels, without regard to ASCII case (as IRC servers compare).
bool PlaysIn(const ModuleArguments& arguments, std::string_view channel);

}  // namespace quizzle::bouncer
