#pragma once
// Per-user base folders following the XDG base-directory rules.
#include <filesystem>

namespace quizzle::platform {

std::filesystem::path ConfigHome();  // $XDG_CONFIG_HOME, else ~/.config
std::filesystem::path DataHome();    // $XDG_DATA_HOME, else ~/.local/share
std::filesystem::path StateHome();   // $XDG_STATE_HOME, else ~/.local/state

}  // namespace quizzle::platform
