#pragma once
// Where a host wants the plug-ins it creates to keep their files, for hosts that keep apart what
// each user, network or channel plays (a bouncer with many users). Each plug-in object learns
// them from the host's main-window object (properties TriviaFolder and SettingsRoot, read in
// RunPlugin), so objects in one process may each have their own. An empty folder leaves the
// plug-in's own default: the Trivia folder beside its module, the user's own settings store.
#include <filesystem>

namespace quizzle::hosting {

struct PluginFolders {
  std::filesystem::path triviaFolder;  // answer files and learned pairs
  std::filesystem::path settingsRoot;  // settings in <root>/<application>/settings.ini
};

}  // namespace quizzle::hosting
