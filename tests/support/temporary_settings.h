#pragma once
// A fresh, empty settings store for one test: XDG_CONFIG_HOME points into a folder of the
// test's own, and numbers are read with a point as the decimal separator.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace quizzle::testing {

class TemporarySettings : public ::testing::Test {
 protected:
  // Makes the store refuse every write: its folder cannot be created where a plain file stands.
  void RefuseWrites() const {
    std::filesystem::remove_all(ConfigHome());
    root_.Write("config", "not a folder");
  }
  const std::filesystem::path& Root() const { return root_.path(); }
  std::filesystem::path ConfigHome() const { return Root() / "config"; }

 private:
  TempFolder root_;
  ScopedEnvironment configHome_{"XDG_CONFIG_HOME", ConfigHome().c_str()};
  ScopedEnvironment numbers_{"LC_ALL", "C"};
};

}  // namespace quizzle::testing
