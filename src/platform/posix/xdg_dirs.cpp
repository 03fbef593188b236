#include "platform/xdg_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/failure.h"

namespace quizzle::platform {

namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  // No usable HOME (a service, a stripped environment): ask the user database.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  throw Failure(ErrorNumber::PathNotFound, "The home folder of the current user is not known.");
}

// The base-directory rules ignore a relative setting, as if it were unset.
std::filesystem::path BaseFolder(const char* variable, const char* underHome) {
  if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
  return HomeFolder() / underHome;
}

}  // namespace

std::filesystem::path ConfigHome() { return BaseFolder("XDG_CONFIG_HOME", ".config"); }
std::filesystem::path DataHome() { return BaseFolder("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path StateHome() { return BaseFolder("XDG_STATE_HOME", ".local/state"); }

}  // namespace quizzle::platform
