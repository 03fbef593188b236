#pragma once
// Files for a program that runs as the user nobody: under root (as in CI) servers and test parts
// drop to that user, and can then only use what nobody owns or may read.
#include <pwd.h>
#include <unistd.h>

#include <filesystem>

namespace quizzle::testing {

// Hands `path` and everything below it to nobody (and nobody's group) when the test runs as root;
// false when that could not be done.
inline bool GiveToNobody(const std::filesystem::path& path) {
  if (::geteuid() != 0) return true;
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr || ::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return false;
  std::error_code ignored;
  for (auto entry = std::filesystem::recursive_directory_iterator(path, ignored); entry != std::filesystem::end(entry);
       entry.increment(ignored)) {
    if (::lchown(entry->path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return false;
  }
  return true;
}

}  // namespace quizzle::testing
