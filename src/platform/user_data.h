#pragma once
// The per-user folder where an application keeps what it writes for one user.
#include <filesystem>
#include <string_view>

namespace quizzle::platform {

// $XDG_DATA_HOME/<application> (normally ~/.local/share/<application>) on POSIX systems. Empty on
// Windows, where a module's data stays beside it.
std::filesystem::path UserDataFolder(std::string_view application);

}  // namespace quizzle::platform
