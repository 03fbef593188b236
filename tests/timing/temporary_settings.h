#pragma once
// A fresh, empty settings store for one test: XDG_CONFIG_HOME points into a new temporary
// folder, and numbers are read with a point as the decimal separator.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace quizzle::testing {

class TemporarySettings : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "quizzle-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a temporary folder";
    root_ = pattern;
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    ::setenv("LC_ALL", "C", 1);
  }
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(root_);
  }
  // Makes the store refuse every write: its folder cannot be created under a plain file.
  void RefuseWrites() const {
    std::filesystem::remove_all(root_ / "config");
    std::FILE* blocker = std::fopen((root_ / "config").c_str(), "w");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace quizzle::testing
