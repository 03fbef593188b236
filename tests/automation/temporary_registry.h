#pragma once
// Points XDG_DATA_HOME at a fresh folder for one test, so the class registry starts empty and
// the user's own is never touched.
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

class TemporaryRegistry {
 public:
  TemporaryRegistry() {
    std::string pattern = (std::filesystem::temp_directory_path() / "automation-test-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    if (const char* old = getenv("XDG_DATA_HOME")) old_ = old;
    setenv("XDG_DATA_HOME", folder_.c_str(), 1);
  }
  ~TemporaryRegistry() {
    old_ ? setenv("XDG_DATA_HOME", old_->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TemporaryRegistry(const TemporaryRegistry&) = delete;
  TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path file() const { return folder_ / "automation" / "registry.ini"; }

 private:
  std::filesystem::path folder_;
  std::optional<std::string> old_;
};
